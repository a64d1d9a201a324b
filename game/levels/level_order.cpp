/*
 * Loads the list of level names from an XML text asset. LoadXml asks ReadLevelOrder for the text
 * of the current orderId, and ParseLevelOrder turns it into names. Both report faults by throwing,
 * and LoadXml alone turns a throw into a warning.
 */
#include "game/levels/level_order.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

namespace {

// Words that complete ParseLevelOrder's message, as in "child 2 of LevelOrder is text, not an
// element".
const char* nodeKind(pugi::xml_node_type t) {
    switch (t) {
        case pugi::node_pcdata:
            return "text";
        case pugi::node_cdata:
            return "a CDATA section";
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pi:
            return "a processing instruction";
        case pugi::node_declaration:
            return "a declaration";
        case pugi::node_doctype:
            return "a document type";
        default:
            return "not an element";
    }
}

}  // namespace

std::vector<std::string> ParseLevelOrder(std::string_view text, const std::string& path) {
    pugi::xml_document doc;
    // Comments, processing instructions and white space are dropped by the parser: they are not entries.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed)
        throw std::runtime_error(path + ": malformed XML at byte " + std::to_string(parsed.offset) + ": " +
                                 parsed.description());
    // A null root handle is tested along with the name, so a document without an element gets the
    // same message with an empty name.
    const pugi::xml_node root = doc.document_element();
    if (!root || std::string_view(root.name()) != "LevelOrder")
        throw std::runtime_error(path + ": the root element is '" + std::string(root ? root.name() : "") +
                                 "', expected 'LevelOrder'");
    std::vector<std::string> names;
    // Counts from 0 for the error message: stray text after two entries is reported as child 2.
    int index = 0;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            throw std::runtime_error(path + ": child " + std::to_string(index) + " of LevelOrder is " +
                                     nodeKind(child.type()) + ", not an element");
        // A missing attribute reads as "" in pugixml. The name is copied into a std::string
        // because the parsed document dies with this function.
        names.emplace_back(child.attribute(LevelOrder::IdKey).value());
        ++index;
    }
    return names;
}

std::string LevelOrderPath(int orderId) {
    return "Xml/LevelOrder" + std::to_string(orderId);
}

std::vector<std::string> ReadLevelOrder(AssetSource* assets, int orderId) {
    const std::string path = LevelOrderPath(orderId);
    // A null asset source is treated like a missing file, so both end in the same exception.
    std::optional<std::string> text = assets ? assets->readText(path) : std::nullopt;
    if (!text) throw std::runtime_error(path + ": no such text asset in the resource store");
    return ParseLevelOrder(*text, path);
}

void LevelOrder::created() {
    // With the flag off, the list set in the scene stays as it is.
    if (autoLoadOrder) LoadXml();
}

void LevelOrder::LoadXml() {
    try {
        // The assignment happens only once reading has succeeded, which is what preserves the old
        // list on a throw. A valid file with no entries does replace it, and LevelManager::Order
        // then refuses the empty list.
        levelOrder = ReadLevelOrder(world().assets(), orderId);
    } catch (const std::exception& e) {
        Log::warning(e.what());
    }
}

// Its creation hook runs before the level manager's (which reads the list in its own).
GG_REGISTER(LevelOrder, Behaviour, "LevelOrder") {
    t.field("autoLoadOrder", &LevelOrder::autoLoadOrder)
        .field("orderId", &LevelOrder::orderId)
        .field("levelOrder", &LevelOrder::levelOrder)
        .method("LoadXml", &LevelOrder::LoadXml)
        .order(-20);
}

}  // namespace gg

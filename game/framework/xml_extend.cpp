/*
 * Loads, edits and saves XML documents, turning parser and path failures into `XmlError` with the
 * source named. Loading goes through `parseInto` and `selectRoot` on a temporary document before
 * the caller's one is replaced. Building goes from `CreateXmlElement`, which parks a new element
 * at document level, through `AddTo`, which moves it into place, to `SaveToLocal`, which checks
 * that none is still parked.
 */
#include "game/framework/xml_extend.h"

#include <cctype>
#include <filesystem>
#include <sstream>

#include "platform/core/field_codec.h"
#include "platform/runtime/engine.h"
#include "platform/store/file_system.h"

namespace gg {

GG_ENUM(XmlPathType, {"Content", 0}, {"Local", 1}, {"Resources", 2});

namespace {

// Keeps comments (they are nodes of the document) and the declaration, so a save writes it back.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

std::pair<int, int> lineAndColumn(std::string_view text, ptrdiff_t offset) {
    int line = 1, column = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return {line, column};
}

void parseInto(pugi::xml_document& parsed, const std::string& text, const std::string& source) {
    // pugixml copies the buffer here, so `text` may be released once the document is loaded.
    const pugi::xml_parse_result r =
        parsed.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
    if (!r) {
        const auto [line, column] = lineAndColumn(text, r.offset);
        throw XmlError(source + ": not well-formed XML at line " + std::to_string(line) + ", column " +
                       std::to_string(column) + ": " + r.description());
    }
}

pugi::xml_node selectRoot(const pugi::xml_document& doc, std::string_view rootname,
                          const std::string& source) {
    pugi::xml_node root;
    try {
        // A malformed expression throws, while one that matches nothing gives an empty node. An
        // expression that selects an attribute also ends up as an empty node and is reported as
        // selecting none.
        root = doc.select_node(std::string(rootname).c_str()).node();
    } catch (const pugi::xpath_exception& e) {
        throw XmlError(source + ": path expression '" + std::string(rootname) +
                       "' is malformed: " + e.what());
    }
    if (!root) throw XmlError(source + ": path expression '" + std::string(rootname) + "' selects no node");
    return root;
}

// pugixml takes any text as a name and writes it as it is; a name that is not an XML name would save
// a file that no longer loads, so such names are refused before anything is built.
bool isXmlName(std::string_view name) {
    // Bytes from 0x80 up are accepted unchecked, which lets UTF-8 names through without decoding
    // them.
    auto startChar = [](unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; };
    if (name.empty() || !startChar(static_cast<unsigned char>(name.front()))) return false;
    for (unsigned char c : name)
        if (!startChar(c) && !std::isdigit(c) && c != '-' && c != '.') return false;
    return true;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    // pugixml may deliver its output in several pieces, so each call appends.
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

int XmlNodeList::count() const {
    int n = 0;
    for (auto it = begin(); it != end(); ++it) ++n;
    return n;
}

pugi::xml_node XmlNodeList::at(int index) const {
    int i = 0;
    // A negative index skips the search and falls through to the error. The children are counted
    // only for that message.
    if (index >= 0)
        for (pugi::xml_node c : *this)
            if (i++ == index) return c;
    throw XmlError("node list of " + XmlExtend::describe(parent_) + ": no child at index " +
                   std::to_string(index) + " (it has " + std::to_string(count()) + ")");
}

std::string XmlExtend::localPath(std::string_view name) {
    const std::filesystem::path n{std::string(name)};
    // A backslash is refused because only some platforms treat it as a separator; elsewhere a ".."
    // next to one would not show up as a part of its own.
    bool escapes = name.empty() || n.is_absolute() || name.find('\\') != std::string_view::npos;
    // Whole path parts are compared, so "a..b" is allowed and "../a" is not. Subfolders such as
    // "saves/a" pass.
    for (const auto& part : n)
        if (part == "..") escapes = true;
    if (escapes)
        throw XmlError("'" + std::string(name) + "' is not a file name inside the persistent data folder");
    return dataFolders().persistentDataPath() + "/" + std::string(name) + ".xml";
}

XmlNodeList XmlExtend::GetXmlNodeList(pugi::xml_document& xml, std::string_view path,
                                      std::string_view rootname, XmlPathType type) {
    std::string source;
    // Loaded into a document of its own and checked there, so that a failure leaves `xml` as it was.
    pugi::xml_document loaded;
    bool load = true;
    switch (type) {
        case XmlPathType::Resources: {
            const std::string res = "Xml/" + std::string(path);
            source = "resource '" + res + "'";
            const auto text = resources().readText(res);
            if (!text) throw XmlError(source + ": no such text resource");
            parseInto(loaded, *text, source);
            break;
        }
        case XmlPathType::Local: {
            const std::string file = localPath(path);
            source = "file '" + file + "'";
            parseInto(loaded, files::readAllText(file), source);
            break;
        }
        case XmlPathType::Content:
            source = "XML text";
            parseInto(loaded, std::string(path), source);
            break;
        default:
            source = "document (XmlPathType " + std::to_string(static_cast<int>(type)) + " loads nothing)";
            load = false;
            break;
    }
    // With nothing loaded, the root is looked up in the document as the caller passed it.
    if (!load) return XmlNodeList(selectRoot(xml, rootname, source));
    // The result is dropped on purpose: this call only has to throw, before `xml` is touched, if
    // the root is missing.
    selectRoot(loaded, rootname, source);
    // `reset` copies the tree, so nodes of `loaded` would die with it and the root must be
    // selected again in `xml`. Node handles the caller held from the old contents become invalid.
    xml.reset(loaded);
    return XmlNodeList(selectRoot(xml, rootname, source));
}

pugi::xml_document& XmlExtend::SaveToLocal(pugi::xml_document& xml, std::string_view name) {
    const std::string file = localPath(name);
    int elements = 0;
    // Only elements count, so the declaration and top-level comments do not trip the check. A
    // document with no element at all passes.
    for (pugi::xml_node c : xml.children())
        if (c.type() == pugi::node_element) ++elements;
    if (elements > 1)
        throw XmlError("SaveToLocal '" + file + "': the document has " + std::to_string(elements) +
                       " root elements; an element made by CreateXmlElement was never added with AddTo");
    // The document is serialized in memory first, so the file is written in a single call.
    StringWriter w;
    xml.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
    files::writeAllText(file, w.out);
    return xml;
}

// The first parameter is unused; the new element's place is decided later by `AddTo`.
pugi::xml_node XmlExtend::CreateXmlElement(pugi::xml_node, pugi::xml_document& xml, std::string_view name) {
    if (!isXmlName(name))
        throw XmlError("CreateXmlElement: '" + std::string(name) + "' is not an XML element name");
    pugi::xml_node e = xml.append_child(std::string(name).c_str());
    if (!e) throw XmlError("CreateXmlElement: cannot make an element named '" + std::string(name) + "'");
    return e;
}

pugi::xml_node XmlExtend::AddTo(pugi::xml_node xe, pugi::xml_node node) {
    if (!xe || !node) throw XmlError("AddTo: the element or the node to add it to is missing");
    // The move keeps the node itself, so `xe` and other handles to it stay valid. Adding a node to
    // its own descendant fails here.
    if (!node.append_move(xe))
        throw XmlError("AddTo: " + describe(xe) + " cannot be added to " + describe(node) +
                       " (another document, itself, or a node that takes no children)");
    return xe;
}

std::string XmlExtend::describe(pugi::xml_node node) {
    if (!node) return "(no node)";
    if (node.type() == pugi::node_document) return "the document";
    std::string out;
    // Walks from the node up to the root, putting each step in front of the text so far. The third
    // "Weapon" under "Weapons" reads "/Weapons[1]/Weapon[3]".
    for (pugi::xml_node n = node; n && n.type() != pugi::node_document; n = n.parent()) {
        std::string step;
        if (n.type() == pugi::node_element) {
            int pos = 1;
            // Elements are numbered among siblings of the same name, as in XPath; other nodes are
            // numbered among all siblings.
            for (pugi::xml_node s = n.previous_sibling(n.name()); s; s = s.previous_sibling(n.name())) ++pos;
            step = std::string(n.name()) + "[" + std::to_string(pos) + "]";
        } else {
            int pos = 1;
            for (pugi::xml_node s = n.previous_sibling(); s; s = s.previous_sibling()) ++pos;
            step = (n.type() == pugi::node_comment ? std::string("comment()") : std::string("node()")) +
                   " (child " + std::to_string(pos) + ")";
        }
        out = "/" + step + out;
    }
    return out;
}

std::string XmlExtend::attributeText(pugi::xml_node xe, std::string_view name, const char* what) {
    if (!xe) throw XmlError(std::string(what) + ": the element is missing");
    if (xe.type() != pugi::node_element)
        throw XmlError(std::string(what) + ": " + describe(xe) + " is not an element");
    // An absent attribute reads as empty text, so `GetAttribute` returns an empty string for text
    // but throws for numbers.
    return xe.attribute(std::string(name).c_str()).value();
}

void XmlExtend::failAttribute(pugi::xml_node xe, std::string_view name, const std::string& why) {
    throw XmlError(describe(xe) + ": attribute '" + std::string(name) + "': " + why);
}

pugi::xml_node XmlExtend::setAttributeText(pugi::xml_node xe, std::string_view name,
                                           const std::string& text) {
    // A null node is covered too, since `describe` has a text for it.
    if (!xe || xe.type() != pugi::node_element)
        throw XmlError("XeSetAttribute: " + describe(xe) + " is not an element");
    if (!isXmlName(name)) failAttribute(xe, name, "XeSetAttribute: not an XML attribute name");
    pugi::xml_attribute a = xe.attribute(std::string(name).c_str());
    // An existing attribute is reused, because a second one with the same name would make the
    // saved file malformed.
    if (!a) a = xe.append_attribute(std::string(name).c_str());
    a.set_value(text.c_str());
    return xe;
}

}  // namespace gg

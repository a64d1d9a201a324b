// What the game-loader fuzz targets check for each input, shared with the regression test that
// replays the inputs they once failed on (tests/hardening). A clean error of the loader is a pass; a
// broken property throws Finding (the fuzz targets turn it into an abort); a crash is a crash.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/economy/shop_manager.h"
#include "game/economy/shop_save.h"
#include "game/framework/xml_extend.h"
#include "game/levels/level_order.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"

using namespace gallop;

namespace gg::fuzz {

struct Finding : std::logic_error {
    using std::logic_error::logic_error;
};

namespace detail {

inline std::string takeLine(std::string& rest) {
    const size_t nl = rest.find('\n');
    std::string line = rest.substr(0, nl);
    rest = nl == std::string::npos ? std::string() : rest.substr(nl + 1);
    return line;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

inline void readAttributes(pugi::xml_node n) {
    (void)XmlExtend::describe(n);
    if (n.type() != pugi::node_element) return;
    for (pugi::xml_attribute a : n.attributes()) {
        try {
            (void)XmlExtend::GetAttribute<int32_t>(n, a.name());
        } catch (const XmlError&) {
        }
        try {
            (void)XmlExtend::GetAttribute<float>(n, a.name());
        } catch (const XmlError&) {
        }
        try {
            (void)XmlExtend::GetAttribute<bool>(n, a.name());
        } catch (const XmlError&) {
        }
        // The first attribute of a name is the one read (pugixml keeps a repeated name).
        if (XmlExtend::GetAttribute<std::string>(n, a.name()) != n.attribute(a.name()).value())
            throw Finding("GetAttribute<std::string> changed the text of " + XmlExtend::describe(n));
    }
}

class OneText : public AssetSource {
public:
    std::string path, text;
    std::optional<std::string> readText(std::string_view p) override {
        if (p == path) return text;
        return std::nullopt;
    }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view,
                                                        const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

}  // namespace detail

// The XML helpers. The input is a first line (an XPath for the root, and a file name for the
// persistent data folder), a second line (an element and attribute name to build with) and the XML
// text. A name that localPath accepts stays inside the folder; what the helpers build saves as text
// that loads again.
inline void CheckXmlExtend(Engine& engine, std::string rest) {
    const std::string first = detail::takeLine(rest);
    const std::string name = detail::takeLine(rest);
    try {
        const auto folder = std::filesystem::path(engine.folders().persistentDataPath()).lexically_normal();
        const auto file = std::filesystem::path(XmlExtend::localPath(first)).lexically_normal();
        const auto rel = file.lexically_relative(folder);
        if (rel.empty() || *rel.begin() == ".." || rel.is_absolute())
            throw Finding("localPath('" + first +
                          "') is outside the persistent data folder: " + file.string());
    } catch (const XmlError&) {
    }

    pugi::xml_document doc;
    try {
        XmlNodeList list = XmlExtend::GetXmlNodeList(doc, rest, first, XmlPathType::Content);
        const int n = list.count();
        for (pugi::xml_node c : list) detail::readAttributes(c);
        bool threw = false;
        try {
            (void)list.at(n);
        } catch (const XmlError&) {
            threw = true;
        }
        if (!threw) throw Finding("XmlNodeList::at(count) returned a node");
        detail::readAttributes(list.parent());
    } catch (const XmlError&) {
    }

    detail::StringWriter w;
    try {
        pugi::xml_node parent = doc.document_element() ? doc.document_element() : doc.append_child("Root");
        pugi::xml_node made = XmlExtend::CreateXmlElement(parent, doc, name);
        XmlExtend::XeSetAttribute(made, name, rest.substr(0, 64));
        XmlExtend::AddTo(made, parent);
        doc.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
    } catch (const XmlError&) {
        return;  // refused to build: nothing would be saved
    }
    pugi::xml_document again;
    try {
        XmlExtend::GetXmlNodeList(again, w.out, "/", XmlPathType::Content);
    } catch (const XmlError& e) {
        throw Finding(std::string("a document the helpers built saves as text that does not load: ") +
                      e.what());
    }
}

// The level order file "Xml/LevelOrder1": a load either replaces the list or keeps the previous one.
inline void CheckLevelOrder(std::string_view input) {
    detail::OneText assets;
    assets.path = "Xml/LevelOrder1";
    assets.text = std::string(input);
    World world;
    world.makeCurrent();
    world.setAssets(&assets);
    SceneObject& o = world.createObject("LevelManager");
    o.setActive(false);
    auto& order = o.addComponent<LevelOrder>();
    order.orderId = 1;
    const std::vector<std::string> kept = {"\x01kept"};
    order.levelOrder = kept;
    o.setActive(true);
    order.LoadXml();
    const auto once = order.levelOrder;
    // No more names than elements could fit in the text.
    if (once != kept && once.size() > input.size() / 4)
        throw Finding(std::to_string(once.size()) + " level names from " + std::to_string(input.size()) +
                      " bytes");
    order.LoadXml();
    if (order.levelOrder != once) throw Finding("a second load of the same file gave another list");
}

// The shop save: a save that reads writes back to a text that reads to the same items and writes the
// same text again, so a save never changes by being loaded and stored.
inline void CheckShopSave(std::string_view input) {
    Zub::ShopItemList items;
    try {
        items = Zub::ShopSave::Read(input);
    } catch (const Zub::ShopError&) {
        return;
    }
    const std::string once = Zub::ShopSave::Write(items);
    Zub::ShopItemList again;
    try {
        again = Zub::ShopSave::Read(once);
    } catch (const Zub::ShopError& e) {
        throw Finding(std::string("the save wrote what it cannot read: ") + e.what());
    }
    if (again.size() != items.size()) throw Finding("a written save reads back with another length");
    for (size_t i = 0; i < items.size(); ++i)
        if (!(*again[i] == *items[i])) throw Finding("item " + std::to_string(i) + " changed through a save");
    if (Zub::ShopSave::Write(again) != once) throw Finding("a save written twice differs");
}

// The shop catalogue and its merge with the save, through the shop manager's creation. The input is
// the catalogue XML; a first line that starts with '[' is put in the save instead. Every item sits in
// the list of its type, and a stored save reads back as the live list.
inline void CheckShopCatalogue(Engine& engine, std::string catalogue) {
    using Zub::ShopManager;
    std::string save;
    if (!catalogue.empty() && catalogue[0] == '[') save = detail::takeLine(catalogue);
    engine.prefs().setString(ShopManager::SHOP_PREF_KEY, save);

    SceneObject& o = engine.world().createObject("Shop");
    o.setActive(false);
    auto& shop = o.addComponent<ShopManager>();
    shop.initXmlAsset = {"Xml/ShopItems", catalogue};
    int errors = 0;
    {
        LogCapture log;
        o.setActive(true);  // creation: load the save, merge the catalogue, store
        for (const LogLine& l : log.lines()) errors += l.level == LogLevel::Error;
    }
    // A damaged save is logged as one error, but creation goes on without it.
    const bool failed = errors > (shop.saveDamaged() ? 1 : 0);

    // A creation that failed (a bad catalogue entry) ends with the error logged, the per-type lists
    // unfilled and nothing stored: the stored save stays as it was.
    if (failed) {
        if (engine.prefs().getString(ShopManager::SHOP_PREF_KEY, "") != save)
            throw Finding("a failed creation changed the stored save");
    }
    // The per-type lists hold the first N items, N the catalogue's length; saved items beyond it are
    // in no list (they stay in the save).
    size_t listed = 0;
    for (const auto& [type, list] : shop.shopItemsDict) listed += list.size();
    if (!failed) {
        if (listed > shop.shopItems.size()) throw Finding("the per-type lists hold more items than the shop");
        for (size_t i = 0; i < listed; ++i) {
            const auto& list = shop.shopItemsDict[shop.shopItems[i]->type];
            if (std::find(list.begin(), list.end(), shop.shopItems[i]) == list.end())
                throw Finding("item " + std::to_string(i) + " is missing from the list of its type");
        }
    }
    if (!failed && !shop.saveDamaged()) {
        const auto stored = Zub::ShopSave::Read(engine.prefs().getString(ShopManager::SHOP_PREF_KEY, ""));
        if (stored.size() != shop.shopItems.size()) throw Finding("the stored save has another length");
        for (size_t i = 0; i < stored.size(); ++i)
            if (!(*stored[i] == *shop.shopItems[i]))
                throw Finding("stored item " + std::to_string(i) + " differs");
    }
    try {
        if (!shop.shopItems.empty())
            shop.EquipItem(static_cast<int>(catalogue.size() % shop.shopItems.size()));
    } catch (const Zub::ShopError&) {
    }
    engine.world().destroyNow(o);
}

}  // namespace gg::fuzz

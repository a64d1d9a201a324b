// The base of the shop tests: an engine on a fresh data folder that reads a per-test resource root
// before the repository's assets, with the log captured and a catalogue built from a short table;
// every engine is a clean game.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/coin_manager.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"
#include "tests/support/temp_folder.h"

using namespace gallop;

namespace gg::testing {

using Zub::ItemType;
using Zub::ShopItem;
using Zub::ShopItemLockState;
using Zub::ShopManager;

// One catalogue entry: id, price, unlock level, videos, equipped, type.
struct Entry {
    int id, price, level, videos;
    bool equiped;
    ItemType type;
};

inline std::string typeName(ItemType t) {
    return "Type" + std::to_string(static_cast<int>(t) + 1);
}

inline std::string catalogueXml(const std::vector<Entry>& entries) {
    std::string xml = "<Items>\n";
    for (const Entry& e : entries)
        xml += "  <Item id=\"" + std::to_string(e.id) + "\" price=\"" + std::to_string(e.price) +
               "\" unlocklevel=\"" + std::to_string(e.level) + "\" videocount=\"" + std::to_string(e.videos) +
               "\" equiped=\"" + (e.equiped ? "true" : "false") + "\" type=\"" + typeName(e.type) + "\"/>\n";
    return xml + "</Items>\n";
}

// The same entries as the save writes them.
inline std::string saveJson(const std::vector<Entry>& entries) {
    std::string json = "[";
    for (const Entry& e : entries) {
        if (json.size() > 1) json += ",";
        json += "{\"id\":" + std::to_string(e.id) + ",\"price\":" + std::to_string(e.price) +
                ",\"unLockLevel\":" + std::to_string(e.level) +
                ",\"videoCount\":" + std::to_string(e.videos) +
                ",\"equiped\":" + (e.equiped ? "true" : "false") +
                ",\"type\":" + std::to_string(static_cast<int>(e.type)) + "}";
    }
    return json + "]";
}

class ShopTest : public ::testing::Test {
protected:
    test::TempFolder resources;
    test::GameHarness game;
    Engine* engine = nullptr;
    LogCapture log;

    void SetUp() override { game.addResourceRoot(resources.path().string()); }
    void TearDown() override { game.shutDown(); }

    // A fresh engine on the same data folder, as a new run of the game.
    World& start() {
        engine = &game.boot();
        return engine->world();
    }
    World& world() { return engine->world(); }
    PrefStore& store() { return engine->prefs(); }
    std::string saved() { return store().getString(ShopManager::SHOP_PREF_KEY, "<absent>"); }

    // A shop manager on a new scene object, with the catalogue given and `pictures` plain pictures.
    ShopManager& createManager(const std::string& catalogue, int pictures = 0) {
        SceneObject& o = world().createObject("ShopManager");
        o.setActive(false);
        auto& m = o.addComponent<ShopManager>();
        m.initXmlAsset = {"TestItems", catalogue};
        for (int i = 0; i < pictures; ++i) m.sprites.push_back(picture());
        o.setActive(true);
        return m;
    }
    static std::shared_ptr<const Sprite> picture() {
        return std::make_shared<const Sprite>(std::make_shared<Texture>(4, 4), SpriteRect{0, 0, 4, 4});
    }

    void setCoins(const std::string& digits) { CoinManager::SetCoin(mpz_class(digits)); }
    std::string coins() { return CoinManager::Coin().get_str(); }
};

}  // namespace gg::testing

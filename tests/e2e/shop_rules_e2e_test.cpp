// The shop's rules played through the shipped Main scene with scripted taps: a level-locked item
// becomes buyable once the player's level reaches its unlock level, and a tap on an item the
// wallet cannot pay for leaves every saved value as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/framework/game_entry_base.h"
#include "game/framework/game_timer.h"
#include "game/framework/l_manager.h"
#include "game/framework/string_class.h"
#include "game/framework/zub_kit.h"
#include "game/levels/level_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/rate_manager.h"
#include "platform/input/scripted_input.h"
#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

void resetGameStatics() {
    GameEntryBase::ResetStatics();
    LManager::ResetStatics();
    StringClass::ResetStatics();
    ZubKit::ResetStatics();
    GameTimer::ResetStatics();
    AudioManager::ResetStatics();
    RateManager::ResetStatics();
    LevelManager::ResetStatics();
}

class ShopRulesE2e : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        resetGameStatics();
    }
    void TearDown() override {
        ShopTest::TearDown();
        resetGameStatics();
    }
    // Main on the data folder with the player at `level`, the script played to its end.
    void play(int level, const std::string& script, const std::string& folder = "game") {
        EngineOptions o;
        o.headless = true;
        o.dataDir = (data.path() / folder).string();
        o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/assets"};
        engine = std::make_unique<Engine>(o);
        engine->prefs().setInt("LevelNumber", level);
        engine->setInput(std::make_unique<ScriptedInput>(ScriptedInput::parse(script, "shop rules")));
        engine->start();
        for (int i = 0; i < 300 && engine->stepFrame(1.0 / 60); ++i) {
        }
        ASSERT_TRUE(engine->quitRequested());
    }
    nlohmann::json item(int id) { return nlohmann::json::parse(saved()).at(static_cast<size_t>(id)); }
};

// The bow (item 3) asks for level 5 and 2000 coins; the debug key gives the coins.
TEST_F(ShopRulesE2e, AnItemBecomesBuyableAtItsUnlockLevel) {
    const std::string script =
        "10 key C down\n11 key C up\n20 click [UI]/ShopBtn\n30 click [UI]/ShopPanel/Grid/ShopItem3\n60 "
        "quit\n";
    for (auto [level, bought] : {std::pair{4, false}, std::pair{5, true}}) {
        SCOPED_TRACE(level);
        engine.reset();
        resetShopStatics();
        resetGameStatics();
        play(level, script, "level" + std::to_string(level));
        EXPECT_EQ(item(3)["equiped"], bought);
        EXPECT_EQ(item(3)["price"], bought ? 0 : 2000);
        EXPECT_EQ(item(3)["unLockLevel"], 5);  // the record keeps its level
        EXPECT_EQ(store().getString("COIN_PREF_KEY"), bought ? "98600" : "100600");
    }
}

// 600 coins of a first run against the party hat's 1000: the tap is refused and nothing is saved.
TEST_F(ShopRulesE2e, AnUnaffordableTapChangesNothingSaved) {
    play(1, "20 click [UI]/ShopBtn\n40 quit\n");
    const std::string shop = saved(), coins = store().getString("COIN_PREF_KEY");
    engine.reset();
    resetShopStatics();
    resetGameStatics();
    play(1, "20 click [UI]/ShopBtn\n30 click [UI]/ShopPanel/Grid/ShopItem1\n40 quit\n");
    EXPECT_TRUE(log.contains("购买 1失败|金币不足 1000"));
    EXPECT_TRUE(log.contains("AudioManager:PlaySFXBad"));
    EXPECT_EQ(saved(), shop);
    EXPECT_EQ(store().getString("COIN_PREF_KEY"), coins);
}

}  // namespace
}  // namespace gg::testing

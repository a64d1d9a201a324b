// The shop in the game's Main scene, driven by the shipped end-to-end script: the debug coins, the
// shop button, a purchase and the close button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/input/scripted_input.h"
#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

using MainSceneShopTest = ShopTest;

TEST_F(MainSceneShopTest, TheShippedScriptBuysAnItemWithTheDebugCoins) {
    game.options().resourceRoots = {test::GameHarness::assetsRoot()};
    engine = &game.boot();
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::load(std::string(GG_SOURCE_DIR) + "/tests/e2e/shop_buy.txt")));
    engine->start();
    for (int i = 0; i < 200 && engine->stepFrame(1.0 / 60); ++i) {
    }
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(store().getString("COIN_PREF_KEY"), "99600");
    const auto items = nlohmann::json::parse(saved());
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[1]["price"], 0);
    EXPECT_EQ(items[1]["equiped"], true);
    EXPECT_EQ(items[0]["equiped"], false);
    EXPECT_TRUE(log.contains("购买 1成功|消耗 1000"));
    auto* panel = world().findPath("[UI]/ShopPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());  // closed again
}

}  // namespace
}  // namespace gg::testing

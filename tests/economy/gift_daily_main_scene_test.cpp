// The shipped game's first start, as the headless command line runs it with the script
// tests/e2e/economy_signin_gift.txt: the daily panel opens by itself, the sign-in and a gift claim are
// logged, both rewards fly to the coin counter, and the preference store holds the result.
#include <gmock/gmock.h>

#include "game/economy/daily_manager.h"
#include "game/economy/gift_manager.h"
#include "platform/input/scripted_input.h"
#include "tests/economy/coin_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

using ::testing::Contains;

class MainSceneEconomyTest : public EconomyTest {};

TEST_F(MainSceneEconomyTest, AFirstStartSignsInClaimsTheGiftAndStoresBoth) {
    game.options().scene = "Main";
    start("2026-03-01 10:00:00");
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::load(std::string(GG_SOURCE_DIR) + "/tests/e2e/economy_signin_gift.txt")));
    engine->start();
    frames(2);
    // The panel opened by itself, with day 1 to collect; the gift is ready.
    EXPECT_TRUE(at("[UI]/DailyRewardPanel").activeSelf());
    EXPECT_EQ(comp<UiText>("[UI]/GiftButton/Timer").text, "READY!");
    EXPECT_EQ(comp<UiText>("[UI]/DailyRewardPanel/Card/Day1/Day").text, "Day 1");
    while (engine->stepFrame(1.0 / 60)) {
    }

    const auto info = log.texts(LogLevel::Info);
    EXPECT_THAT(info, Contains("50"));
    EXPECT_THAT(info, Contains("count down number: 1"));
    EXPECT_FALSE(at("[UI]/DailyRewardPanel").activeSelf());
    EXPECT_EQ(comp<UiText>("[UI]/CoinAmountPanel/CoinText").text, "850");

    PrefStore& p = store();
    EXPECT_EQ(p.getString(DailyManager::kLastSignDayKey), "2026-03-01");
    EXPECT_EQ(p.getInt("Day0", -1), 1);
    EXPECT_EQ(p.getInt("Day1", -1), 0);
    EXPECT_EQ(p.getInt(GiftManager::kReadyKey, -1), 0);
    EXPECT_EQ(p.getInt(GiftManager::kCountKey, -1), 1);
    EXPECT_EQ(p.getString(CoinManager::COIN_PREF_KEY), "850");
    EXPECT_TRUE(p.hasKey(GiftManager::kLastTicksKey));
}

}  // namespace
}  // namespace gg::testing

// The gift countdown: the first gift, the claim sequence and its growing countdowns, the stored start
// across restarts of the game, and what a claim grants.
#include "game/economy/gift_manager.h"

#include <gmock/gmock.h>

#include "game/economy/coin_amount_panel.h"
#include "game/economy/coin_tween_panel.h"
#include "game/ui/attention_tween.h"
#include "platform/core/wall_clock.h"
#include "platform/ui/ui_system.h"
#include "tests/economy/coin_fixture.h"
#include "tests/economy/coin_scene.h"

namespace gg::testing {
namespace {

using ::testing::HasSubstr;

const CivilTime kFirstStart{2026, 3, 1, 10, 0, 0};

// The wall clock `s` seconds after the first start, as the command line's --clock takes it.
std::string clockAt(int64_t s) {
    const CivilTime t =
        WallClock::fromTicks(WallClock::toTicks(kFirstStart) + s * WallClock::kTicksPerSecond);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// The gift button with its label and attention animation, the manager, and (when asked) the coin screens.
std::string giftScene(bool withCoins = false) {
    const std::string button =
        R"({"name": "GiftButton", "components": [{"type": "UiRect"}, {"type": "UiImage"},
          {"type": "UiButton", "fields": {"onClick": [{"target": {"ref": "Gift"}, "method": "OnGiftBtnClick"}]}},
          {"type": "AttentionTween", "fields": {"scaleTo": [1.2, 1.2, 1], "duration": 0.4, "wiggleAngle": 6}},
          {"type": "GiftReward", "fields": {"reward": 200}}],
        "children": [{"name": "Timer", "components": [{"type": "UiText"}]}]})";
    return R"({"name": "Gift", "components": [{"type": "GiftManager", "fields": {"btnTween": {"ref": "[UI]/GiftButton"},
                 "timerTxts": [{"ref": "[UI]/GiftButton/Timer"}]}}]},)" +
           (withCoins
                ? coinUi("," + button)
                : R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [)" +
                      button + "]}");
}

class GiftManagerTest : public EconomyTest {
protected:
    int claims = 0;       // claim callbacks seen in this run of the game
    int completions = 0;  // countdown ends announced in this run

    // Starts the game at `s` seconds after the first start and runs its first frame.
    void runAt(int64_t s, bool withCoins = false) {
        start(clockAt(s));
        claims = completions = 0;
        GiftManager::OnCountDownCompleteEvent.add([this] { ++completions; });
        loadScene(giftScene(withCoins));
        GiftManager::OnGiftBtnClickEvent = [this] { ++claims; };
        frames(1);
    }
    GiftManager& gift() { return comp<GiftManager>("Gift"); }
    std::string label() { return comp<UiText>("[UI]/GiftButton/Timer").text; }
    bool animating() { return comp<AttentionTween>("[UI]/GiftButton").isPlaying(); }
    void claim() { ASSERT_TRUE(UiSystem::of(world()).clickPath("[UI]/GiftButton")); }
    int64_t storedTicks() { return std::stoll(store().getString(GiftManager::kLastTicksKey)); }
};

TEST_F(GiftManagerTest, TheFirstGiftIsReadyAtOnceAndAClaimStartsAThirtyMinuteCountdown) {
    runAt(0);
    EXPECT_NEAR(storedTicks() - WallClock::toTicks(kFirstStart), 0, WallClock::kTicksPerSecond);
    EXPECT_TRUE(gift().isGiftReady);
    EXPECT_EQ(label(), "READY!");
    EXPECT_TRUE(animating());

    seconds(5);
    claim();
    EXPECT_EQ(store().getInt(GiftManager::kReadyKey, -1), 0);
    EXPECT_EQ(store().getInt(GiftManager::kCountKey, -1), 1);
    EXPECT_EQ(storedTicks(), WallClock::nowTicks());
    EXPECT_TRUE(log.contains("count down number: 1"));
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(animating());
    EXPECT_FALSE(gift().showHour);
    EXPECT_EQ(label(), "30:00");
    seconds(1);
    EXPECT_EQ(label(), "29:59");

    // Claiming again while counting down does nothing at all.
    log.clear();
    claim();
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(store().getInt(GiftManager::kCountKey, -1), 1);
    EXPECT_EQ(gift().runningRoutines(GiftManager::kRoutine), 1);
}

// The ready button wobbles; claimed mid-wobble it stands upright at its rest size for the countdown.
TEST_F(GiftManagerTest, TheButtonRestsUprightWhileCountingDown) {
    runAt(0);
    SceneObject& button = gg::test::objectAt(world(), "[UI]/GiftButton");
    seconds(0.15);  // a little into the pulse: tilted and grown
    ASSERT_GT(std::abs(glm::eulerAngles(button.rotation()).z), glm::radians(1.0f));
    ASSERT_GT(button.localScale().x, 1.01f);
    claim();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_NEAR(glm::eulerAngles(button.rotation()).z, 0, 1e-4) << "frame " << i;
        EXPECT_NEAR(button.localScale().x, 1, 1e-4) << "frame " << i;
    }
}

TEST_F(GiftManagerTest, EachClaimLengthensTheCountdownWhichRunsOnWhileTheGameIsClosed) {
    struct Step {
        int count, seconds;
        const char* justBefore;  // the label one second before the end
    };
    const Step steps[] = {{1, 1800, "00:01"},
                          {2, 7200, "00:00:01"},
                          {3, 14400, "00:00:01"},
                          {4, 28800, "00:00:01"},
                          {5, 28800, "00:00:01"}};
    int64_t now = 0;
    runAt(now);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        claim();
        EXPECT_EQ(store().getInt(GiftManager::kCountKey, -1), s.count);
        EXPECT_EQ(gift().currentTargetSeconds, s.seconds);
        const int64_t claimed = storedTicks();
        // Closed, then opened again a second before the end: still counting, from the stored start.
        const int64_t at = now + s.seconds - 1;
        runAt(at);
        EXPECT_EQ(storedTicks(), claimed);
        EXPECT_FALSE(gift().isGiftReady);
        EXPECT_EQ(label(), s.justBefore);
        EXPECT_FALSE(animating());
        EXPECT_EQ(completions, 0);
        // Opened again after the end: ready at once, and the end is announced.
        now += s.seconds + 60;
        runAt(now);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(store().getInt(GiftManager::kReadyKey, -1), 1);
        EXPECT_EQ(label(), "READY!");
        EXPECT_TRUE(animating());
    }
    // Hours are shown from the second claim on, for good.
    EXPECT_EQ(store().getInt(GiftManager::kShowHourKey, -1), 1);
    EXPECT_TRUE(gift().showHour);
}

TEST_F(GiftManagerTest, TheSecondClaimShowsHours) {
    store().setInt(GiftManager::kCountKey, 1);
    runAt(0);
    claim();
    EXPECT_EQ(label(), "02:00:00");
    seconds(1);
    EXPECT_EQ(label(), "01:59:59");
    EXPECT_EQ(store().getInt(GiftManager::kShowHourKey, -1), 1);
}

TEST_F(GiftManagerTest, TheFirstCountdownRunsFromTheFirstStartAndIsAnnouncedThoughTheGiftWasReady) {
    runAt(0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(gift().runningRoutines(GiftManager::kRoutine), 1);
    runAt(1800);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gift().runningRoutines(GiftManager::kRoutine), 0);
    EXPECT_EQ(label(), "READY!");
}

TEST_F(GiftManagerTest, AClaimWhileTheFirstCountdownRunsLeavesOneRefreshRoutine) {
    runAt(0);
    claim();
    EXPECT_EQ(gift().runningRoutines(GiftManager::kRoutine), 1);
}

TEST_F(GiftManagerTest, ADamagedStoredStartCountsAsRunOut) {
    store().setString(GiftManager::kLastTicksKey, "yesterday");
    store().setInt(GiftManager::kReadyKey, 0);
    store().setInt(GiftManager::kCountKey, 1);
    runAt(0);
    EXPECT_THAT(log.texts(LogLevel::Error),
                ::testing::Contains(HasSubstr("'LastCountDownTicks' is not a tick count ('yesterday')")));
    EXPECT_EQ(label(), "READY!");
    EXPECT_EQ(store().getInt(GiftManager::kReadyKey, -1), 1);
    claim();
    EXPECT_EQ(storedTicks(), WallClock::nowTicks());
}

TEST_F(GiftManagerTest, AClaimFliesTheRewardToTheCoinCounter) {
    runAt(0, true);
    GiftManager::OnGiftBtnClickEvent = nullptr;
    loadScene(giftScene(true));  // GiftReward takes the claim callback when it is created
    frames(1);
    const mpz_class before = CoinManager::Coin();
    claim();
    // Credited and saved with the claim, before a coin lands; the flight adds nothing.
    EXPECT_EQ(CoinManager::Coin(), before + 200);
    EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "800");
    CoinTweenPanel* fly = UIManager::FindPanel<CoinTweenPanel>();
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(std::any_of(fly->coinTweens.begin(), fly->coinTweens.end(),
                            [](const Ref<CoinTween>& c) { return c && c->object().activeSelf(); }));
    seconds(1.1);
    EXPECT_EQ(CoinManager::Coin(), before + 200);
    seconds(CoinAmountPanel::kCountUpSeconds);  // the label counts up to what the wallet holds
    EXPECT_EQ(comp<UiText>("[UI]/CoinAmountPanel/CoinText").text, "800");
}

TEST_F(GiftManagerTest, WithoutACoinFlyPanelTheRewardIsCreditedAtOnce) {
    runAt(0);
    GiftManager::OnGiftBtnClickEvent = nullptr;
    loadScene(giftScene(false));
    frames(1);
    claim();
    EXPECT_EQ(CoinManager::Coin(), 800);
}

TEST(GiftTimerText, SplitsTheTimeLeftToTheMillisecondAndDropsFractionsOfASecond) {
    const std::tuple<double, bool, const char*> cases[] = {
        {1799.6, false, "29:59"}, {1800, false, "30:00"},     {59.9996, false, "01:00"},
        {0, false, "00:00"},      {7199.4, true, "01:59:59"}, {3600.0 * 25, true, "01:00:00"},
        {3661, false, "01:01"},   {0.5, true, "00:00:00"},
    };
    for (auto [t, hours, text] : cases) EXPECT_EQ(GiftManager::TimerText(t, hours), text) << t;
}

}  // namespace
}  // namespace gg::testing

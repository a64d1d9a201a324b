// The daily sign-in: yesterday's date by hand, the calendar walk across days, missed days, month ends
// and leap years, the day views, and the reward.
#include <gmock/gmock.h>

#include "game/economy/coin_amount_panel.h"
#include "game/economy/daily_manager.h"
#include "game/economy/daily_reward_panel.h"
#include "platform/ui/ui_system.h"
#include "tests/economy/coin_fixture.h"
#include "tests/economy/coin_scene.h"

namespace gg::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(DailyYesterday, StepsBackOneCalendarDay) {
    // Covers the century rule: 2000 is a leap year because 400 divides it, and 2100 is not. The
    // last case shows that a year below 1000 keeps its leading zero.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-01", "2024-02-29"}, {"2023-03-01", "2023-02-28"}, {"2100-03-01", "2100-02-28"},
        {"2000-03-01", "2000-02-29"}, {"2024-01-01", "2023-12-31"}, {"2024-05-01", "2024-04-30"},
        {"2024-08-01", "2024-07-31"}, {"2024-02-01", "2024-01-31"}, {"2024-04-01", "2024-03-31"},
        {"2024-06-01", "2024-05-31"}, {"2024-09-01", "2024-08-31"}, {"2024-11-01", "2024-10-31"},
        {"2024-07-01", "2024-06-30"}, {"2024-10-01", "2024-09-30"}, {"2024-12-01", "2024-11-30"},
        {"2024-02-29", "2024-02-28"}, {"2026-03-10", "2026-03-09"}, {"0999-01-01", "0998-12-31"},
    };
    for (auto [day, before] : cases) EXPECT_EQ(DailyManager::YesterdayOf(day), before) << day;
    // Each text fails differently: "2024-3-01" is too short, "20240301xx" has the right length but
    // no dashes, "abcd-ef-gh" has the dashes but no digits, and "2024-13-01" has the right form
    // with a month that does not exist.
    for (const char* bad :
         {"2024-3-01", "2024/03/01", "", "2024-13-01", "2024-00-10", "20240301xx", "abcd-ef-gh"})
        EXPECT_THROW(DailyManager::YesterdayOf(bad), std::invalid_argument) << bad;
}

// Plays the sign-in over several dates by starting the game anew for each one. The preference
// store carries the last sign-in date and the day flags from one start to the next, and the tests
// read both the store and the panel.
class DailySignTest : public EconomyTest {
protected:
    // Starts the game on `date` at `time` with the sign-in panel (and the coin screens, when asked)
    // and runs its first frame.
    void startOn(const std::string& date, bool withCoins = false, const std::string& time = "10:00:00") {
        // Comes before the scene is loaded, so the manager already sees this date on its first
        // frame.
        start(date + " " + time);
        const std::string panel = R"({"template": "UI/DailyRewardPanel"})";
        loadScene(
            R"({"name": "Daily", "components": [{"type": "DailyManager", "fields": {
                         "dailyPanel": {"ref": "[UI]/DailyRewardPanel"}}}]},)" +
            (withCoins
                 ? coinUi("," + panel)
                 : R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [)" +
                       panel + "]}"));
        frames(1);
    }
    // Looked up on each call because startOn() loads a new scene; a reference kept from before it
    // would point into the old one.
    DailyManager& manager() { return comp<DailyManager>("Daily"); }
    DailyRewardPanel& panel() { return comp<DailyRewardPanel>("[UI]/DailyRewardPanel"); }
    bool panelOpen() { return at("[UI]/DailyRewardPanel").activeSelf(); }
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    void signIn() { ASSERT_TRUE(UiSystem::of(world()).clickPath("[UI]/DailyRewardPanel/Card/SignInBtn")); }
    std::vector<int> dayFlags() {
        std::vector<int> v;
        // The default of -1 tells a flag that was never written from a stored 0.
        for (int i = 0; i < 7; ++i) v.push_back(store().getInt(DailyManager::DayKey(i), -1));
        return v;
    }
    std::vector<DailyRewradState> states() {
        std::vector<DailyRewradState> v;
        for (auto& d : manager().dailyClass) v.push_back(d.state);
        return v;
    }
    // Signs in on each of the dates, one start of the game a day; returns the rewards logged.
    std::vector<std::string> walk(std::initializer_list<const char*> dates) {
        std::vector<std::string> rewards;
        for (const char* d : dates) {
            startOn(d);
            EXPECT_TRUE(panelOpen()) << d;
            // Drops the lines logged during the start, so the first Info line after the sign-in is
            // the reward. If nothing was logged, an empty text is recorded and the caller's
            // comparison fails.
            log.clear();
            signIn();
            // The panel closes only after its delay, so this wait is needed before checking that
            // it is gone.
            seconds(DailyRewardPanel::kCloseDelay);
            EXPECT_FALSE(panelOpen()) << d;
            EXPECT_EQ(store().getString(DailyManager::kLastSignDayKey), d);
            const auto lines = log.texts(LogLevel::Info);
            rewards.push_back(lines.empty() ? "" : lines.front());
        }
        return rewards;
    }
    // Short names let the seven states of a row be read on one line.
    static constexpr DailyRewradState L = DailyRewradState::Lock, G = DailyRewradState::Got,
                                      T = DailyRewradState::ToGet;
};

TEST_F(DailySignTest, TheFirstStartOpensThePanelWithDayOneToCollect) {
    startOn("2026-03-01");
    // Zeros and not -1: the first start has already written all seven flags.
    EXPECT_THAT(dayFlags(), ElementsAre(0, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(panelOpen());
    EXPECT_THAT(states(), ElementsAre(T, L, L, L, L, L, L));
    ASSERT_EQ(panel().dailyuis.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const std::string view = "[UI]/DailyRewardPanel/Card/Day" + std::to_string(i + 1);
        SCOPED_TRACE(view);
        // The reward grows by 50 a day, from 50 on day 1 to 350 on day 7.
        EXPECT_EQ(comp<UiText>(view + "/Coin").text, std::to_string(50 * i + 50));
        EXPECT_FALSE(at(view + "/Check").activeSelf());
        // Only the day that can be collected has its full colour; locked days are dimmed to half.
        EXPECT_EQ(comp<UiImage>(view).color, i == 0 ? Color::white() : (Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_EQ(comp<UiText>(view + "/Day").text, "Day " + std::to_string(i + 1));
    }
}

TEST_F(DailySignTest, SigningCollectsTodayClosesThePanelAndTheSameDayOpensNothing) {
    startOn("2026-03-01");
    signIn();
    EXPECT_THAT(dayFlags(), ElementsAre(1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(store().getString(DailyManager::kLastSignDayKey), "2026-03-01");
    EXPECT_TRUE(log.contains("50"));
    EXPECT_FALSE(panel().signInBtn->interactable);
    // The panel stays a moment with the day's tick popping in, then closes.
    EXPECT_TRUE(panelOpen());
    EXPECT_TRUE(at("[UI]/DailyRewardPanel/Card/Day1/Check").activeSelf());
    // No frame has run since the click, so the tick is active but still at the small start of its
    // pop.
    EXPECT_LT(at("[UI]/DailyRewardPanel/Card/Day1/Check").localScale().x, 1.0f);
    seconds(DailyRewardPanel::kCloseDelay);
    EXPECT_FALSE(panelOpen());
    EXPECT_NEAR(at("[UI]/DailyRewardPanel/Card/Day1/Check").localScale().x, 1.0f, 1e-3);
    // A second sign-in the same day pays nothing and changes nothing.
    log.clear();
    // Calls the manager directly, past the closed panel and its disabled button, so the refusal
    // has to come from the manager.
    EXPECT_EQ(manager().SignIn(), 0);
    EXPECT_TRUE(log.texts().empty());

    startOn("2026-03-01", false, "23:59:00");
    EXPECT_FALSE(panelOpen());
    // Day 2 stays locked although day 1 is collected: a later start on the same date does not move
    // the row on.
    EXPECT_THAT(states(), ElementsAre(G, L, L, L, L, L, L));
    EXPECT_EQ(manager().todayindex, 0);
}

TEST_F(DailySignTest, SevenDaysInARowThenANewRowAcrossMonthEndsAndALeapDay) {
    EXPECT_THAT(walk({"2024-02-26", "2024-02-27", "2024-02-28", "2024-02-29", "2024-03-01", "2024-03-02",
                      "2024-03-03"}),
                ElementsAre("50", "100", "150", "200", "250", "300", "350"));
    EXPECT_THAT(dayFlags(), ElementsAre(1, 1, 1, 1, 1, 1, 1));
    // The full row keeps its seven flags until the next start, which clears them and offers day 1
    // again, although no day was missed.
    startOn("2024-03-04");
    EXPECT_THAT(dayFlags(), ElementsAre(0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(states(), ElementsAre(T, L, L, L, L, L, L));
    // Across the end of a common year's February and of a year.
    EXPECT_THAT(walk({"2023-02-27", "2023-02-28", "2023-03-01"}), ElementsAre("50", "100", "150"));
    // Each of these walks starts on a date that does not follow the last sign-in, so it begins
    // again at 50 without clearing the store.
    EXPECT_THAT(walk({"2023-12-31", "2024-01-01"}), ElementsAre("50", "100"));
}

TEST_F(DailySignTest, AMissedDayOrAMovedBackClockStartsTheRowOver) {
    EXPECT_THAT(walk({"2026-03-01", "2026-03-02", "2026-03-03"}), ElementsAre("50", "100", "150"));
    // The day before is 2026-03-04 but the last sign-in was on 2026-03-03, so the row starts over.
    startOn("2026-03-05");
    EXPECT_THAT(dayFlags(), ElementsAre(0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(states(), ElementsAre(T, L, L, L, L, L, L));

    EXPECT_THAT(walk({"2026-03-05", "2026-03-06"}), ElementsAre("50", "100"));
    // The last sign-in, on 2026-03-06, now lies in the future. The panel still opens, so a clock
    // moved back costs the row but does not block signing in.
    startOn("2026-02-20");  // a date before the last sign-in
    EXPECT_TRUE(panelOpen());
    EXPECT_THAT(states(), ElementsAre(T, L, L, L, L, L, L));
}

TEST_F(DailySignTest, TheDayViewsShowCollectedLockedAndCollectableDays) {
    walk({"2026-03-01", "2026-03-02"});
    startOn("2026-03-03");
    EXPECT_THAT(states(), ElementsAre(G, G, T, L, L, L, L));
    const std::string card = "[UI]/DailyRewardPanel/Card/";
    // Day number from 1, whether its tick shows, and its colour: one collected day, the one to
    // collect, and one locked. A collected day keeps its full colour, so only the tick sets it
    // apart from today's.
    const std::tuple<int, bool, Color> views[] = {
        {1, true, Color::white()}, {3, false, Color::white()}, {4, false, Color{0.5f, 0.5f, 0.5f, 1}}};
    for (auto [day, check, color] : views) {
        const std::string v = card + "Day" + std::to_string(day);
        EXPECT_EQ(at(v + "/Check").activeSelf(), check) << v;
        EXPECT_EQ(comp<UiImage>(v).color, color) << v;
        EXPECT_EQ(comp<UiText>(v + "/Coin").text, std::to_string(50 * day)) << v;
    }
    // The list counts from 0, so entry 2 is day 3 and pays 150.
    EXPECT_EQ(panel().dailyuis[2]->daily.Reward(), 150);
}

// Today's day stands out: it glows and bounces; the others rest.
TEST_F(DailySignTest, TodaysDayGlowsAndBounces) {
    walk({"2026-03-01"});
    startOn("2026-03-02");
    const std::string card = "[UI]/DailyRewardPanel/Card/";
    seconds(0.3);
    EXPECT_GT(at(card + "Day2").localScale().x, 1.01f);
    // Exact equality is intended: a resting day is never scaled, while today's is caught partway
    // through its bounce.
    EXPECT_EQ(at(card + "Day3").localScale().x, 1.0f);
    EXPECT_GT(comp<UiImage>(card + "Day2").shadowSize, comp<UiImage>(card + "Day3").shadowSize);
    signIn();
    seconds(0.1);
    EXPECT_EQ(at(card + "Day2").localScale().x, 1.0f) << "a collected day still bounces";
}

TEST_F(DailySignTest, SigningAfterMidnightCountsForTheDayThePanelOpenedOn) {
    startOn("2026-03-01", false, "23:59:50");
    // From 23:59:50 this reaches 00:00:10 on 2026-03-02. The sign-in is still stored under
    // 2026-03-01, which leaves the new date's own reward to be collected at the next start.
    seconds(20);  // the clock passes midnight with the panel open
    signIn();
    EXPECT_EQ(store().getString(DailyManager::kLastSignDayKey), "2026-03-01");
    startOn("2026-03-02");
    EXPECT_THAT(states(), ElementsAre(G, T, L, L, L, L, L));
}

TEST_F(DailySignTest, ASignInFliesItsRewardToTheCoinCounter) {
    // This start has no coin screens, yet its 50 still reaches the wallet, so before is 650 below.
    walk({"2026-03-01"});
    startOn("2026-03-02", true);
    const mpz_class before = CoinManager::Coin();
    signIn();
    // Longer than the one second of the slowest coin in a burst, so the whole reward has landed.
    seconds(1.1);
    EXPECT_EQ(CoinManager::Coin(), before + 100);
    seconds(CoinAmountPanel::kCountUpSeconds);  // the label counts up to what the wallet holds
    // 600 at the first run, 50 for day 1 and 100 for day 2 make 750, which is below 1000 and so
    // has no suffix.
    EXPECT_EQ(comp<UiText>("[UI]/CoinAmountPanel/CoinText").text, std::to_string(600 + 50 + 100));
}

}  // namespace
}  // namespace gg::testing

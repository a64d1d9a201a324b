// Kills the game at random moments while it signs in, claims the gift and buys from the shop (and
// lets it quit at random moments while the coins fly), then checks after each round that what was
// saved agrees with itself: every claim used up has its coins, every coin debit has its item.
#include <gmock/gmock.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "tests/e2e/game_process.h"
#include "tests/support/temp_folder.h"

namespace gg::testing {
namespace {

constexpr int kRounds = 40;
constexpr int kDays = 7;
const std::string kStartCoins = "100000";

struct Saved {
    long long coins = -1;
    std::string lastSignDay;
    int days[kDays] = {};
    int giftClaims = 0;
    std::vector<int> prices;  // by item id
};

Saved readSaved(const std::filesystem::path& data) {
    PrefStore prefs(data);
    Saved s;
    s.coins = std::stoll(prefs.getString("COIN_PREF_KEY", "600"));
    s.lastSignDay = prefs.getString("LastSignDay");
    for (int i = 0; i < kDays; ++i) s.days[i] = prefs.getInt("Day" + std::to_string(i));
    s.giftClaims = prefs.getInt("CountDownTargetNum");
    for (const auto& item : nlohmann::json::parse(prefs.getString("SHOP_PREF_KEY", "[]")))
        s.prices.push_back(item["price"].get<int>());
    return s;
}

std::string dayOf(int round) {
    // Consecutive days from 2026-03-01, so that the sign-in row walks on when a round signs in.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 1 + round;
    t.tm_hour = 12;
    std::mktime(&t);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

TEST(SaveKill, KilledOrQuitAnywhereTheSavedCoinsAlwaysMatchTheClaimsAndThePurchases) {
    if (!std::filesystem::exists(gallopBinary())) GTEST_SKIP() << "no " << gallopBinary();
    test::TempFolder temp;
    const std::filesystem::path data = temp / "data";
    // The shop as it starts, to put back before each round so that there is always something to buy.
    ASSERT_TRUE(runGame(headlessArgs(data, dayOf(-1) + " 10:00:00", writeScript(temp.path(), "1 quit\n")))
                    .exitedWith(0));
    const std::string freshShop = PrefStore(data).getString("SHOP_PREF_KEY");

    std::mt19937 rng(20260301);
    int signIns = 0, claims = 0, purchases = 0, kills = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " on " + dayOf(round));
        PrefStore(data).commit([&](PrefBatch& b) {
            b.setString("COIN_PREF_KEY", kStartCoins);
            b.setString("SHOP_PREF_KEY", freshShop);
        });
        const Saved before = readSaved(data);
        // Sign in, claim the gift, buy two items; quit somewhere from the sign-in's flight on.
        const int quitAt = std::uniform_int_distribution<int>(31, 160)(rng);
        const std::string script =
            "30 click [UI]/DailyRewardPanel/Card/SignInBtn\n40 click [UI]/GiftButton\n50 click [UI]/ShopBtn\n"
            "60 click [UI]/ShopPanel/Grid/ShopItem1\n70 click [UI]/ShopPanel/Grid/ShopItem11\n" +
            std::to_string(quitAt) + " quit\n";
        // Every other round is killed: once the game has started (its first log line), after a random
        // while. The others end with the script's quit, so that each kind of claim surely happens.
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t game = startGame(
            headlessArgs(data, dayOf(round) + " 10:00:00", writeScript(temp.path(), script)), out[1]);
        ::close(out[1]);
        if (round % 2 == 1) {
            char first;
            if (::read(out[0], &first, 1) == 1)
                std::this_thread::sleep_for(
                    std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
            ::kill(game, SIGKILL);
        }
        char drain[4096];
        while (::read(out[0], drain, sizeof drain) > 0) {
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(game, &status, 0);
        kills += WIFSIGNALED(status);

        const Saved after = readSaved(data);
        // The row is always collected from its start, one day after another.
        int collected = 0;
        while (collected < kDays && after.days[collected] == 1) ++collected;
        for (int i = collected; i < kDays; ++i) ASSERT_EQ(after.days[i], 0) << "Day" << i;
        long long expected = before.coins;
        if (after.lastSignDay == dayOf(round) && before.lastSignDay != dayOf(round)) {
            ASSERT_GT(collected, 0);
            expected += 50LL * collected;
            ++signIns;
        }
        ASSERT_GE(after.giftClaims, before.giftClaims);
        expected += 200LL * (after.giftClaims - before.giftClaims);
        claims += after.giftClaims - before.giftClaims;
        ASSERT_EQ(after.prices.size(), before.prices.size());
        for (size_t i = 0; i < after.prices.size(); ++i) {
            if (before.prices[i] > 0 && after.prices[i] == 0) {
                expected -= before.prices[i];
                ++purchases;
            } else {
                ASSERT_EQ(after.prices[i], before.prices[i]) << "item " << i;
            }
        }
        ASSERT_EQ(after.coins, expected);
    }
    // The kills landed in all the moments that matter, not only at start-up.
    EXPECT_GT(signIns, 0);
    EXPECT_GT(claims, 0);
    EXPECT_GT(purchases, 0);
    EXPECT_GT(kills, 0);
    RecordProperty("signIns", signIns);
    RecordProperty("claims", claims);
    RecordProperty("purchases", purchases);
    RecordProperty("kills", kills);
}

}  // namespace
}  // namespace gg::testing

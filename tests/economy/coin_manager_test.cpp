// The coin wallet: its display form, its stored text (a damaged one included), its listeners and the
// debug key.
#include "game/economy/coin_manager.h"

#include <gmock/gmock.h>

#include "platform/input/scripted_input.h"
#include "tests/economy/coin_fixture.h"

namespace gg::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Pads lead with zeros up to count digits, so the value is lead's digits scaled to a power of ten:
// digits("45", 13) is 4.5 times 10 to the power 12. A count below lead's length would cut digits
// off.
mpz_class digits(const std::string& lead, size_t count) {
    std::string s = lead;
    s.resize(count, '0');
    return mpz_class(s);
}

TEST(BigToString, FollowsTheSuffixTable) {
    // Decimals are cut, never rounded: 1999 gives 1.9K and 999999 stays at 999.9K instead of
    // becoming 1M. An exact multiple shows no decimal (12000 is 12K), while 12050 shows 12.0K. The
    // row for 100010 expects a plain 100K, so a remainder alone does not bring the decimal.
    const std::pair<mpz_class, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1020, "1.0K"},
        {1050, "1.0K"},
        {1099, "1.0K"},
        {1200, "1.2K"},
        {1999, "1.9K"},
        {12000, "12K"},
        {12050, "12.0K"},
        {12345, "12.3K"},
        {100010, "100K"},
        {100100, "100.1K"},
        {123456, "123.4K"},
        {999999, "999.9K"},
        {1000000, "1M"},
        {1234567, "1.2M"},
        {mpz_class("1234567890"), "1.2B"},
        {digits("45", 13), "4.5t"},
        {digits("45", 16), "4.5q"},
        {digits("45", 19), "4.5Q"},
        {digits("45", 22), "4.5S"},
        {digits("45", 25), "4.5O"},
        {digits("45", 28), "4.5n"},
        {digits("45", 31), "4.5d"},
        {digits("45", 34), "4.5U"},
        {digits("45", 37), "4.5D"},
        {digits("45", 40), "4.5T"},
        {digits("45", 43), "4.5Qt"},
        {digits("45", 46), "4.5Qd"},
        {digits("45", 49), "4.5Sd"},
        {digits("45", 52), "4.5St"},
        {digits("45", 55), "4.5N"},
        {digits("45", 58), "4.5v"},
        {digits("45", 61), "4.5c"},
        {digits("45", 64), "4.5AM"},
        {digits("45", 67), "4.5PM"},
        {digits("45", 70), "4.5Af"},
        {digits("99999", 72), "999.9Af"},
        {digits("1", 72), "100Af"},  // 10 to the power 71
        // Past the table: one digit, one decimal digit and the power of ten.
        {digits("1", 73), "1e72"},
        {digits("1234", 76), "1.2e75"},
        {digits("1001", 80), "1.0e79"},
        {digits("9", 400), "9e399"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(CoinManager::BigToString(amount), text) << amount.get_str();
}

class CoinManagerTest : public EconomyTest {};

TEST_F(CoinManagerTest, AFirstRunStartsWith600AndStoresIt) {
    // This check has to come before Coin(), because the first read itself writes the default to
    // the store.
    EXPECT_FALSE(store().hasKey(CoinManager::COIN_PREF_KEY));
    EXPECT_EQ(CoinManager::Coin(), 600);
    EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "600");
    EXPECT_EQ(CoinManager::CoinStr(), "600");
}

TEST_F(CoinManagerTest, TheAmountSurvivesARestartAndIsStoredNormalized) {
    // The leading zeros are valid input; the first read parses them and writes the plain number
    // back.
    store().setString(CoinManager::COIN_PREF_KEY, "0001250000");
    EXPECT_EQ(CoinManager::CoinStr(), "1.2M");
    EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "1250000");
    // 10 to the power 20 does not fit in 64 bits, so the sum after the restart is right only if
    // the amount stays a big number both in memory and as stored text.
    CoinManager::SetCoin(CoinManager::Coin() + mpz_class("100000000000000000000"));
    start();
    EXPECT_EQ(CoinManager::Coin(), mpz_class("100000000000001250000"));
}

TEST_F(CoinManagerTest, ADamagedStoredAmountIsKeptAndTheSessionStartsFromTheDefault) {
    // An empty text counts as damaged, not as a first run, since its key exists. The last entry
    // holds full-width digits, which are not ASCII digits.
    for (const char* damaged : {"12a", "", "-5", " 12", "+7", "1e5", "１２"}) {
        SCOPED_TRACE(damaged);
        start();
        store().deleteKey(CoinManager::kDamagedCoinKey);  // each case on its own
        log.clear();
        // The text is placed after start() and before the first Coin(), so that read is the one
        // that meets it.
        store().setString(CoinManager::COIN_PREF_KEY, damaged);
        EXPECT_EQ(CoinManager::Coin(), 600);
        EXPECT_EQ(CoinManager::CoinStr(), "600");
        // Two reads have happened by now; neither may overwrite the damaged text, and together
        // they may log just one error.
        EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), damaged);
        const auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("'COIN_PREF_KEY'"));
        EXPECT_THAT(errors[0], HasSubstr("('" + std::string(damaged) + "')"));
        // Earning coins must save them; the damaged text moves aside rather than being lost.
        CoinManager::SetCoin(CoinManager::Coin() + 50);
        EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "650");
        EXPECT_EQ(store().getString(CoinManager::kDamagedCoinKey), damaged);
    }
}

TEST_F(CoinManagerTest, AWriteBeforeAnyReadStillKeepsADamagedText) {
    store().setString(CoinManager::COIN_PREF_KEY, "oops");
    // No Coin() call comes first, so SetCoin itself has to look at the old text and move it aside
    // before writing.
    CoinManager::SetCoin(10);
    EXPECT_EQ(store().getString(CoinManager::kDamagedCoinKey), "oops");
    EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "10");
}

TEST_F(CoinManagerTest, ListenersHearTheCurrentTextAtOnceThenEveryChangeInOrder) {
    std::vector<std::string> heard;
    CoinManager::OnCoinChanged([&](std::string s) { heard.push_back("a:" + s); });
    // Registering calls the listener at once, hence "b:600" ahead of any change. The returned id
    // removes this listener alone, so the last write reaches only the first one.
    const int id = CoinManager::OnCoinChanged([&](std::string s) { heard.push_back("b:" + s); });
    CoinManager::SetCoin(1200);
    CoinManager::RemoveListener(id);
    CoinManager::SetCoin(0);  // a purchase that spends everything
    EXPECT_THAT(heard, ElementsAre("a:600", "b:600", "a:1.2K", "b:1.2K", "a:0"));
    EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "0");
}

TEST_F(CoinManagerTest, AListenerWhoseOwnerIsDestroyedIsNoLongerCalled) {
    loadScene(R"({"name": "Owner", "components": [{"type": "CoinManager"}]})");
    SceneObject& owner = at("Owner");
    int calls = 0;
    // The second argument ties the listener to a component. Without that tie, the callback would
    // outlive its owner and calls would reach 2.
    CoinManager::OnCoinChanged([&](std::string) { ++calls; }, owner.getComponent<CoinManager>());
    world().destroyNow(owner);
    CoinManager::SetCoin(5);
    EXPECT_EQ(calls, 1);  // the call at registration only
}

TEST_F(CoinManagerTest, ANegativeAmountIsRefusedAndChangesNothing) {
    // 600 - 601 is -1, the nearest amount below the allowed range, whose lowest value is 0.
    EXPECT_THROW(CoinManager::SetCoin(CoinManager::Coin() - 601), std::invalid_argument);
    EXPECT_EQ(CoinManager::Coin(), 600);
    EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "600");
}

TEST_F(CoinManagerTest, TheDebugKeyAddsAHundredThousandAndStoresEachTime) {
    loadScene(R"({"name": "Coins", "components": [{"type": "CoinManager"}]})");
    // Three presses, each released before the next, so each counts once. The eight frames run
    // below go past the script's last entry.
    engine->setInput(std::make_unique<ScriptedInput>(ScriptedInput::parse(
        "1 key C down\n2 key C up\n3 key C down\n4 key C up\n5 key C down\n6 key C up\n", "test")));
    std::vector<std::string> stored;
    // The listener reads the store instead of its argument, which shows that the new amount is
    // already stored when listeners are called. Three presses lead from 600 to 300600.
    CoinManager::OnCoinChanged(
        [&](std::string) { stored.push_back(store().getString(CoinManager::COIN_PREF_KEY)); });
    frames(8);
    EXPECT_THAT(stored, ElementsAre("600", "100600", "200600", "300600"));
    EXPECT_EQ(CoinManager::CoinStr(), "300.6K");
}

}  // namespace
}  // namespace gg::testing

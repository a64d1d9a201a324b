// The item rules: the lock order, equipping within a type, buying at the price and one coin short,
// watching videos, and the item's picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

using ::testing::ElementsAre;
using T = ItemType;
using L = ShopItemLockState;

// Checks the lock state on bare items first, then runs equipping, buying and video rewards on a
// catalogue of seven items. These actions start on an item but also reach the manager's other
// items, the coin wallet and the stored save, so the tests compare memory, save text and log side
// by side. Ids equal positions in the catalogue, so the lists from equipped() can be read by id. A
// fresh manager is made for each rules test, and the log is cleared after that setup.
TEST(ShopItemLockState, LevelThenVideosThenPrice) {
    struct Case {
        int level, videos, price;
        L state;
    };
    // The first lock that applies wins. Levels up to 1 do not lock, while 2 does, and a video
    // count of -1 still locks because it is not zero. For {1, 0, 1}, the level passes, no videos
    // are left, and the price of 1 gives PriceLock.
    const Case cases[] = {
        {2, 3, 100, L::LevelLock}, {5, 0, 0, L::LevelLock},   {1, 3, 100, L::VideoLock},
        {0, -1, 0, L::VideoLock},  {0, 0, 100, L::PriceLock}, {1, 0, 1, L::PriceLock},
        {0, 0, 0, L::UnLock},      {-4, 0, 0, L::UnLock},
    };
    for (const Case& c : cases) {
        ShopItem item;
        item.unLockLevel = c.level, item.videoCount = c.videos, item.price = c.price;
        item.equiped = true;  // equipping is separate from the lock state
        EXPECT_EQ(item.LockState(), c.state) << c.level << " " << c.videos << " " << c.price;
    }
}

class ShopRulesTest : public ShopTest {
protected:
    ShopManager* m = nullptr;
    void SetUp() override {
        ShopTest::SetUp();
        start();
        // Type2 has the variety: item 1 is worn, 2 is free, 3 costs 500, 4 needs two videos, and 6
        // needs one video and costs 300. Types 1 and 3 have one worn item each, which shows
        // whether a change leaks out of its type. Only ids 0 and 1 get pictures.
        m = &createManager(catalogueXml({{0, 0, 0, 0, true, T::Type1},
                                         {1, 0, 0, 0, true, T::Type2},
                                         {2, 0, 0, 0, false, T::Type2},
                                         {3, 500, 0, 0, false, T::Type2},
                                         {4, 0, 0, 2, false, T::Type2},
                                         {5, 0, 0, 0, true, T::Type3},
                                         {6, 300, 0, 1, false, T::Type2}}),
                           2);
        log.clear();
    }
    // The result is dereferenced unchecked, so only ids 0 to 6 may be asked for.
    ShopItem& item(int id) { return *m->GetItemById(id); }
    std::vector<bool> equipped() {
        std::vector<bool> out;
        for (auto& i : m->shopItems) out.push_back(i->equiped);
        return out;
    }
};

TEST_F(ShopRulesTest, EquippingStaysWithinTheType) {
    item(2).Equipe();
    // Item 2 takes over from item 1, while items 0 and 5 stay worn because they are of other
    // types.
    EXPECT_THAT(equipped(), ElementsAre(true, false, true, false, false, true, false));
    EXPECT_THAT(log.texts(), ElementsAre("装备 2"));
    // The save writes the type as its enum number, so Type2 appears as 1.
    EXPECT_NE(
        saved().find("{\"id\":2,\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":true,\"type\":1}"),
        std::string::npos);
    EXPECT_NE(saved().find(
                  "{\"id\":1,\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":false,\"type\":1}"),
              std::string::npos);
}

TEST_F(ShopRulesTest, EquippingTheEquippedItemKeepsItAndSavesAgain) {
    item(1).price = 42;  // a change in memory only, until the next save
    m->EquipItem(1);
    EXPECT_THAT(equipped(), ElementsAre(true, true, false, false, false, true, false));
    // The new price can reach the save only if equipping an item that is already worn still writes
    // the whole item.
    EXPECT_NE(saved().find("{\"id\":1,\"price\":42,"), std::string::npos);
    EXPECT_THROW(m->EquipItem(7), Zub::ShopError);
}

TEST_F(ShopRulesTest, APurchaseAtExactlyThePriceEmptiesTheWallet) {
    setCoins("500");
    EXPECT_TRUE(item(3).Purchase());
    EXPECT_EQ(coins(), "0");
    EXPECT_EQ(store().getString("COIN_PREF_KEY"), "0");
    // A purchase is recorded by setting the price to 0, and that is what makes LockState return
    // UnLock afterwards.
    EXPECT_EQ(item(3).price, 0);
    EXPECT_EQ(item(3).LockState(), L::UnLock);
    // Buying also equips, so item 3 replaces item 1 within Type2, and the log shows the purchase
    // before the equipping.
    EXPECT_THAT(equipped(), ElementsAre(true, false, false, true, false, true, false));
    EXPECT_THAT(log.texts(), ElementsAre("购买 3成功|消耗 500", "装备 3"));
    EXPECT_NE(saved().find("{\"id\":3,\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":true,"),
              std::string::npos);
}

TEST_F(ShopRulesTest, APurchaseOneCoinShortChangesNothing) {
    setCoins("499");
    const std::string before = saved();
    EXPECT_FALSE(item(3).Purchase());
    EXPECT_EQ(coins(), "499");
    EXPECT_EQ(item(3).price, 500);
    EXPECT_FALSE(item(3).equiped);
    EXPECT_EQ(saved(), before);
    EXPECT_THAT(log.texts(), ElementsAre("购买 3失败|金币不足 500"));
}

TEST_F(ShopRulesTest, AChangeTheStoreRefusesChangesNothingInMemoryEither) {
    setCoins("500");
    // The file takes the coins but refuses every new shop save, as a full disk would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store().file().c_str(), &db), SQLITE_OK);
    // The trigger is stored in the database file, so it still acts on the game's own connection
    // after this one is closed. It matches only the shop key, which leaves coin writes working.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'SHOP_PREF_KEY' "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = saved();
    const std::vector<bool> equippedBefore = equipped();

    // Purchase reports the failure through its result; for the other two calls, the unchanged
    // state and the error log show it.
    EXPECT_FALSE(item(3).Purchase());
    item(4).VideoComplete();
    item(2).Equipe();
    // The store would have accepted a new coin amount, so a balance still at 500 shows that coins
    // are not lost when the shop save fails.
    EXPECT_EQ(coins(), "500");
    EXPECT_EQ(item(3).price, 500);
    EXPECT_EQ(item(4).videoCount, 2);
    EXPECT_EQ(equipped(), equippedBefore);
    EXPECT_EQ(saved(), before);
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("cannot save the purchase of item 3"));
    EXPECT_THAT(errors[1], ::testing::HasSubstr("cannot save the video reward of item 4"));
    EXPECT_THAT(errors[2], ::testing::HasSubstr("cannot save the equipping of item 2"));
    // The wallet still pays from what it holds.
    setCoins("700");
    EXPECT_EQ(store().getString(CoinManager::COIN_PREF_KEY), "700");
}

TEST_F(ShopRulesTest, APurchaseWorksWithAmountsBeyondSixtyFourBits) {
    // A 64-bit integer holds at most 20 digits and this amount has 30, so the wallet must count
    // with big integers throughout. Paying 500 turns the ending 7890 into 7390.
    setCoins("123456789012345678901234567890");
    EXPECT_TRUE(item(3).Purchase());
    EXPECT_EQ(coins(), "123456789012345678901234567390");
}

TEST_F(ShopRulesTest, TheLastVideoEquipsTheItem) {
    // The count goes from 2 to 1 and the item stays unworn; the second call brings it to 0 and
    // equips it, taking the place from item 1.
    item(4).VideoComplete();
    EXPECT_EQ(item(4).videoCount, 1);
    EXPECT_FALSE(item(4).equiped);
    EXPECT_NE(saved().find("{\"id\":4,\"price\":0,\"unLockLevel\":0,\"videoCount\":1,"), std::string::npos);
    item(4).VideoComplete();
    EXPECT_THAT(log.texts(), ElementsAre("视频奖励 4", "视频奖励 4", "装备 4"));
    EXPECT_THAT(equipped(), ElementsAre(true, false, false, false, true, true, false));
    // No videos left: nothing happens and nothing is logged.
    log.clear();
    const std::string before = saved();
    item(4).VideoComplete();
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(saved(), before);
}

TEST_F(ShopRulesTest, AnItemWithVideosAndAPriceIsPriceLockedOnceUnequipped) {
    // Item 6 has a single video, so this call equips it even though its price of 300 still stands.
    // Once item 2 takes its place, the remaining price decides the lock state.
    item(6).VideoComplete();
    EXPECT_TRUE(item(6).equiped);
    EXPECT_EQ(item(6).price, 300);
    item(2).Equipe();
    EXPECT_FALSE(item(6).equiped);
    EXPECT_EQ(item(6).LockState(), L::PriceLock);
}

TEST_F(ShopRulesTest, ThePictureIsTheManagersPictureAtTheId) {
    EXPECT_EQ(item(1).ItemSprite(), m->sprites[1]);
    // The manager has two pictures, so id 2 is past the end and gives null instead of throwing.
    EXPECT_EQ(item(2).ItemSprite(), nullptr);
    // This drops the static link to the manager, but m still points to the object, so item() keeps
    // working while calls that need the static link throw.
    ShopManager::ResetStatics();
    EXPECT_THROW(item(1).ItemSprite(), Zub::ShopError);
    // Without a manager nothing is paid for an item that could not be equipped.
    setCoins("1000");
    EXPECT_THROW(item(3).Purchase(), Zub::ShopError);
    EXPECT_EQ(coins(), "1000");
}

}  // namespace
}  // namespace gg::testing

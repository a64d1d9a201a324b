// The shop manager: merging the catalogue into the save, the save's exact form, damaged saves,
// malformed catalogue entries and the per-type lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

using ::testing::HasSubstr;
using T = ItemType;

// Fields run id, price, unLockLevel, videoCount, equiped, type. Each id equals its position, which
// the strict reading tested below demands, so tests can index by id. Type1 has two entries and one
// of them is equipped, which lets an equip change show up in both.
const std::vector<Entry> kFour = {{0, 0, 0, 0, true, T::Type1},
                                  {1, 500, 0, 0, false, T::Type1},
                                  {2, 0, 3, 2, false, T::Type2},
                                  {3, 800, 0, 1, true, T::Type3}};

// Keeps the order of the list, so comparing the result checks the sequence as well as the
// membership.
std::vector<int> ids(const Zub::ShopItemList& list) {
    std::vector<int> out;
    for (auto& i : list) out.push_back(i->id);
    return out;
}

TEST_F(ShopTest, FirstRunTakesTheCatalogueAndSavesItAtOnce) {
    start();
    // Nothing but this call runs between the start and the checks, so the merge, the per-type
    // lists and the first save must all be finished when creation returns.
    ShopManager& m = createManager(catalogueXml(kFour));
    EXPECT_EQ(ShopManager::Instance.get(), &m);
    ASSERT_EQ(m.shopItems.size(), 4u);
    EXPECT_EQ(*m.shopItems[2], (ShopItem{2, 0, 3, 2, false, T::Type2}));
    EXPECT_EQ(ids(m.shopItemsDict[T::Type1]), (std::vector<int>{0, 1}));
    EXPECT_EQ(ids(m.shopItemsDict[T::Type2]), (std::vector<int>{2}));
    EXPECT_EQ(ids(m.shopItemsDict[T::Type3]), (std::vector<int>{3}));
    // Compact, members in field order, the type as its number.
    EXPECT_EQ(saved(),
              "[{\"id\":0,\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":true,\"type\":0},"
              "{\"id\":1,\"price\":500,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":false,\"type\":0},"
              "{\"id\":2,\"price\":0,\"unLockLevel\":3,\"videoCount\":2,\"equiped\":false,\"type\":1},"
              "{\"id\":3,\"price\":800,\"unLockLevel\":0,\"videoCount\":1,\"equiped\":true,\"type\":2}]");
    // The per-type lists share the master list's items.
    EXPECT_EQ(m.shopItemsDict[T::Type2][0].get(), m.GetItemById(2));
}

// The merge goes by position: ids 0 to 2 come from the save with their stored values, and ids 3
// and 4, which the save lacks, come from the catalogue.
TEST_F(ShopTest, SavedItemsKeepTheirValuesAndNewCatalogueItemsAreAdded) {
    start();
    // Items 0..2 as the player left them: item 1 bought, item 2 moved to Type3 by an older catalogue.
    store().setString(ShopManager::SHOP_PREF_KEY, saveJson({{0, 0, 0, 0, false, T::Type1},
                                                            {1, 0, 0, 0, true, T::Type1},
                                                            {2, 0, 3, 2, false, T::Type3}}));
    // A copy, because kFour is shared by the other tests and must stay as it is.
    std::vector<Entry> catalogue = kFour;
    catalogue[1].price = 9999;  // a later price change does not reach a saved item
    catalogue.push_back({4, 300, 0, 0, false, T::Type2});
    ShopManager& m = createManager(catalogueXml(catalogue));
    ASSERT_EQ(m.shopItems.size(), 5u);
    // Price 0 marks item 1 as bought. Had the merge taken the catalogue's 9999, the player would
    // have lost the purchase.
    EXPECT_EQ(*m.shopItems[1], (ShopItem{1, 0, 0, 0, true, T::Type1}));
    EXPECT_EQ(*m.shopItems[3], (ShopItem{3, 800, 0, 1, true, T::Type3}));
    EXPECT_EQ(*m.shopItems[4], (ShopItem{4, 300, 0, 0, false, T::Type2}));
    // Lists follow the saved type.
    EXPECT_EQ(ids(m.shopItemsDict[T::Type2]), (std::vector<int>{4}));
    // The catalogue still has item 2 as Type2, but its saved type is Type3, so it stands before
    // item 3 here and is absent from the Type2 list.
    EXPECT_EQ(ids(m.shopItemsDict[T::Type3]), (std::vector<int>{2, 3}));
    EXPECT_EQ(saved(), saveJson({{0, 0, 0, 0, false, T::Type1},
                                 {1, 0, 0, 0, true, T::Type1},
                                 {2, 0, 3, 2, false, T::Type3},
                                 {3, 800, 0, 1, true, T::Type3},
                                 {4, 300, 0, 0, false, T::Type2}}));
}

// A catalogue that has become shorter must not delete what the player has: item 5 can still be
// found by id and is written back, yet no list shows it.
TEST_F(ShopTest, SavedItemsBeyondTheCatalogueStayButAreInNoTypeList) {
    start();
    std::vector<Entry> six = kFour;
    six.push_back({4, 10, 0, 0, false, T::Type2});
    six.push_back({5, 20, 0, 0, false, T::Type2});
    store().setString(ShopManager::SHOP_PREF_KEY, saveJson(six));
    // Takes ids 0 to 4 and leaves out id 5, which then exists in the save alone.
    std::vector<Entry> five(six.begin(), six.begin() + 5);
    ShopManager& m = createManager(catalogueXml(five));
    ASSERT_EQ(m.shopItems.size(), 6u);
    ASSERT_NE(m.GetItemById(5), nullptr);
    EXPECT_EQ(m.GetItemById(5)->price, 20);
    // With six items the valid ids are 0 to 5. Id 6, one past the end, and -1 both give null
    // instead of reading outside the list.
    EXPECT_EQ(m.GetItemById(6), nullptr);
    EXPECT_EQ(m.GetItemById(-1), nullptr);
    // The result is grouped by requested type: 0 and 1 for Type1, 2 and 4 for Type2, then 3 for
    // Type3. Item 5 is Type2 as well, but it is missing because the catalogue does not reach it.
    EXPECT_EQ(ids(m.GetItemListByType({T::Type1, T::Type2, T::Type3})), (std::vector<int>{0, 1, 2, 4, 3}));
    EXPECT_EQ(saved(), saveJson(six));
}

TEST_F(ShopTest, ListsByTypeFollowTheArrayOrder) {
    start();
    ShopManager& m = createManager(catalogueXml({{0, 0, 0, 0, true, T::Type3},
                                                 {1, 0, 0, 0, true, T::Type2},
                                                 {2, 0, 0, 0, false, T::Type3},
                                                 {3, 0, 0, 0, false, T::Type2}}));
    // The order of the request decides the order of the groups, and catalogue order holds within a
    // group: Type2 gives 1 and 3, then Type3 gives 0 and 2.
    EXPECT_EQ(ids(m.GetItemListByType({T::Type2, T::Type3})), (std::vector<int>{1, 3, 0, 2}));
    // Repeated types are not merged, so asking for Type3 twice lists its items twice.
    EXPECT_EQ(ids(m.GetItemListByType({T::Type3, T::Type3})), (std::vector<int>{0, 2, 0, 2}));
    EXPECT_TRUE(m.GetItemListByType({T::Type1}).empty());
    EXPECT_TRUE(m.GetItemListByType(std::span<const ItemType>{}).empty());
    // This is the master list itself and not a copy, so a caller holding the reference sees later
    // changes to it.
    EXPECT_EQ(&m.GetAllItemList(), &m.shopItems);
}

TEST_F(ShopTest, ADamagedSaveIsKeptUntilThePlayerChangesSomething) {
    const std::string text = catalogueXml(kFour);
    struct Case {
        std::string save, why;
    };
    // Each case pairs a stored text with a part of the error it must cause. Apart from texts that
    // are no JSON array, they break one rule at a time: a missing member, a wrong kind of value, a
    // type outside 0 to 2, an id that is not the position, a negative price, and 4294967296, which
    // is 2^32 and does not fit 32 bits.
    const std::vector<Case> cases = {
        {"[{\"id\":0,\"price\":0", "not valid JSON"},
        {"  \n", "not valid JSON"},
        {"null", "expected a JSON array of items, found null"},
        {"{\"id\":0}", "expected a JSON array"},
        {"[{\"id\":0,\"price\":0,\"unLockLevel\":0,\"equiped\":true,\"type\":0}]",
         "item 0: member \"videoCount\" is missing"},
        {"[{\"id\":0,\"price\":\"5\",\"unLockLevel\":0,\"videoCount\":0,\"equiped\":true,\"type\":0}]",
         "item 0: member \"price\" is not a whole number"},
        {"[{\"id\":0,\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":1,\"type\":0}]",
         "item 0: member \"equiped\" is not true or false"},
        {"[{\"id\":0,\"price\":0,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":true,\"type\":7}]",
         "item 0: member \"type\" is 7"},
        {saveJson({{1, 0, 0, 0, true, T::Type1}}), "item 0: member \"id\" is 1, not its position 0"},
        {saveJson({{0, -50, 0, 0, true, T::Type1}}), "member \"price\" is negative"},
        {"[{\"id\":0,\"price\":4294967296,\"unLockLevel\":0,\"videoCount\":0,\"equiped\":true,\"type\":0}]",
         "outside the 32-bit range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        start();
        // The previous round ended by writing a valid shop and a damaged copy. Both are removed,
        // so the checks below cannot pass on leftovers.
        store().deleteAll();
        store().setString(ShopManager::SHOP_PREF_KEY, c.save);
        // Cleared just before creation, so the count of one error covers the creation alone.
        log.clear();
        ShopManager& m = createManager(text);
        // Fatal on purpose: the next two lines read element 0, which exists only if an error was
        // logged.
        ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
        EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("SHOP_PREF_KEY"));
        EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr(c.why));
        // The session runs on the catalogue; the stored text stays as it was.
        ASSERT_EQ(m.shopItems.size(), 4u);
        // 500 is the catalogue's price for item 1, so the items in use do not come from the
        // damaged text.
        EXPECT_EQ(m.shopItems[1]->price, 500);
        EXPECT_TRUE(m.saveDamaged());
        // Running frames must not save by itself. The stored text is compared afterwards as a
        // whole string, so even a reformatted save would fail.
        for (int i = 0; i < 3; ++i) engine->stepFrame(1.0 / 60);
        EXPECT_EQ(saved(), c.save);
        // The first change writes the shop and keeps the damaged text beside it.
        m.EquipItem(1);
        // The first real save replaces the text under the main key, so the old text has to be
        // found under the second key or it would be lost.
        EXPECT_EQ(store().getString(ShopManager::SHOP_DAMAGED_PREF_KEY), c.save);
        EXPECT_FALSE(m.saveDamaged());
        // Items 0 and 1 are both Type1, so equipping 1 takes the mark from 0. Item 3 is Type3 and
        // stays equipped, and item 1 keeps its price of 500 because EquipItem does not buy.
        std::vector<Entry> now = kFour;
        now[0].equiped = false;
        now[1].equiped = true;
        EXPECT_EQ(saved(), saveJson(now));
    }
}

TEST_F(ShopTest, AnEmptySaveStartsFromTheCatalogue) {
    // Blanks or a JSON null are not what the shop writes: they count as damaged (above).
    for (const std::string save : {""}) {
        start();
        store().setString(ShopManager::SHOP_PREF_KEY, save);
        log.clear();
        ShopManager& m = createManager(catalogueXml(kFour));
        EXPECT_EQ(m.shopItems.size(), 4u);
        // No error is logged and the catalogue is saved during creation, whereas a damaged save
        // stays in place until the first change.
        EXPECT_TRUE(log.texts(LogLevel::Error).empty());
        EXPECT_EQ(saved(), saveJson(kFour));
    }
}

TEST_F(ShopTest, CatalogueEntriesAreReadStrictly) {
    start();
    // Created once from a valid catalogue; the loop then swaps the text and repeats the loading
    // steps by hand on this same manager.
    ShopManager& m = createManager(catalogueXml(kFour));
    // A valid entry with id 0, placed first in some cases so that the faulty entry sits at
    // position 1. That shows the message counts entries from 0 and names the right one.
    const std::string good =
        R"(<Item id="0" price="5" unlocklevel="0" videocount="0" equiped="false" type="Type1"/>)";
    struct Case {
        std::string xml, message;
    };
    // The type name must match in letter case, so both "type1" and the unknown "Type4" fail, while
    // 99999999999 fails because it does not fit a 32-bit number. A text node between the entries
    // counts as an entry too, hence "entry 1 is not an element".
    const std::vector<Case> cases = {
        {R"(<Items><Item id="0" unlocklevel="0" videocount="0" equiped="false" type="Type1"/></Items>)",
         "entry 0 <Item>: attribute 'price' is missing"},
        {"<Items>" + good +
             R"(<Item id="1" price="ten" unlocklevel="0" videocount="0" equiped="false" type="Type1"/></Items>)",
         "entry 1 <Item>: attribute 'price'"},
        {R"(<Items><Item id="0" price="1" unlocklevel="0" videocount="0" equiped="yes" type="Type1"/></Items>)",
         "attribute 'equiped'"},
        {R"(<Items><Item id="0" price="1" unlocklevel="0" videocount="0" equiped="true" type="type1"/></Items>)",
         "attribute 'type'"},
        {R"(<Items><Item id="0" price="1" unlocklevel="0" videocount="0" equiped="true" type="Type4"/></Items>)",
         "attribute 'type'"},
        {R"(<Items><Item id="0" price="1" unlocklevel="0" videocount="99999999999" equiped="true" type="Type1"/></Items>)",
         "attribute 'videocount'"},
        {"<Items>" + good +
             R"(<Item id="3" price="1" unlocklevel="0" videocount="0" equiped="true" type="Type1"/></Items>)",
         "entry 1 <Item>: attribute 'id' is 3, but the entry is at position 1"},
        {R"(<Items><Item id="0" price="-1" unlocklevel="0" videocount="0" equiped="true" type="Type1"/></Items>)",
         "attribute 'price' is negative"},
        {"<Items>" + good + "stray text</Items>", "entry 1 is not an element"},
        {"<Items><Item", "not well-formed XML"},
        {"", "not well-formed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        m.initXmlAsset.text = c.xml;
        // The items of the first load, or of an earlier case, must be gone before InitItems runs,
        // or it would merge into them instead of starting from nothing. The dictionary is set up
        // before the items, as InitItems follows it.
        m.shopItems.clear();
        m.InitItemsDict();
        try {
            // Called directly, InitItems throws. During creation the same kind of error ends up in
            // the log instead, as the last test of these shows.
            m.InitItems();
            ADD_FAILURE() << "no error";
        } catch (const Zub::ShopError& e) {
            // The message has to name the catalogue as well as the entry, so that a log line alone
            // is enough to find the bad data.
            EXPECT_THAT(e.what(), HasSubstr("shop catalogue 'TestItems'"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(ShopTest, CatalogueReadingAcceptsWhatTheFormatAllows) {
    start();
    // A declaration and a comment before the root, any letter case for true/false, any element names.
    ShopManager& m = createManager(
        "<?xml version=\"1.0\"?>\n<!-- items -->\n<Shop>\n"
        "  <A id=\"0\" price=\" 7 \" unlocklevel=\"+2\" videocount=\"0\" equiped=\"TRUE\" type=\"Type3\"/>\n"
        "  <B id=\"1\" price=\"0\" unlocklevel=\"0\" videocount=\"1\" equiped=\"False\" "
        "type=\"Type2\"/>\n</Shop>");
    ASSERT_EQ(m.shopItems.size(), 2u);
    // The blanks around 7 and the plus sign before 2 are accepted, and TRUE reads as true. The
    // comment before the root is not counted as an entry, so id 0 still matches position 0.
    EXPECT_EQ(*m.shopItems[0], (ShopItem{0, 7, 2, 0, true, T::Type3}));
    EXPECT_EQ(*m.shopItems[1], (ShopItem{1, 0, 0, 1, false, T::Type2}));
}

TEST_F(ShopTest, ACatalogueErrorAtCreationIsLoggedWithTheEntry) {
    start();
    // The entry has no videocount. Creation must return normally all the same, so the error is
    // looked for in the log and not caught.
    createManager(R"(<Items><Item id="0" price="1" unlocklevel="0" equiped="true" type="Type1"/></Items>)");
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("attribute 'videocount' is missing"));
    // A failed load must not be saved, or the next start would take an incomplete shop for the
    // player's own.
    EXPECT_EQ(saved(), "<absent>");
}

}  // namespace
}  // namespace gg::testing

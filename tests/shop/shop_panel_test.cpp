// The shop screen, built from the shipped panel and item view templates: reuse of the item views,
// the state markers and texts, clicks on the views, the closed panel and the debug buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/economy/shop_item_ui.h"
#include "game/economy/shop_rules.h"
#include "game/economy/shop_test_demo.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/overlay_system.h"
#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

using ::testing::ElementsAre;
using T = ItemType;
using Zub::ShopItemUI;
using Zub::ShopPanel;

// Puts a shipped shop panel under a canvas and connects it to a manager with seven items, chosen
// so that each marker state occurs. Tests show a list on the panel, click the views it fills, and
// then compare the markers, the texts, the wallet and the save.
class ShopPanelTest : public ShopTest {
protected:
    // Borrowed pointers, filled in by SetUp; the objects belong to the world and must not be
    // deleted here.
    ShopManager* m = nullptr;
    ShopPanel* panel = nullptr;
    SceneObject* grid = nullptr;

    void SetUp() override {
        ShopTest::SetUp();
        start();
        SceneObject& ui = world().createObject("[UI]");
        ui.addComponent<Canvas>();
        // Created as a child of [UI], which gives it the path [UI]/ShopPanel that the scripted
        // click relies on.
        SceneObject& p = world().instantiate("UI/ShopPanel", &ui);
        panel = p.getComponent<ShopPanel>();
        grid = p.findChild("Grid");
        // A fatal failure inside SetUp keeps the test body from running, so the tests can use
        // these pointers without checking them again.
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(grid, nullptr);
        // Ids equal positions, as the catalogue demands. Types with an equipped item also have an
        // unequipped one, so equipping can be seen to move the mark: from 4 to 2 or 3 in Type2,
        // and from 6 to 5 in Type3.
        m = &createManager(catalogueXml({{0, 0, 0, 0, true, T::Type1},
                                         {1, 200, 5, 0, false, T::Type1},
                                         {2, 0, 0, 3, false, T::Type2},
                                         {3, 500, 0, 0, false, T::Type2},
                                         {4, 0, 0, 0, true, T::Type2},
                                         {5, 0, 0, 0, false, T::Type3},
                                         {6, 300, 0, 0, true, T::Type3}}),
                           7);
        // The link through which a change made in the manager, such as a purchase or an equip,
        // gets redrawn on the open panel.
        m->shopPanel = Ref<ShopPanel>(panel);
        // The message is evaluated only when the check fails, so reading element 0 does no harm
        // while the list is empty.
        ASSERT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error)[0];
        // Several tests compare the whole log, so nothing logged during the setup may remain in
        // it.
        log.clear();
    }
    // The copy holds the same shared items as the manager, so changes to an item show in both. n
    // must not exceed the number of items.
    Zub::ShopItemList firstItems(size_t n) {
        return Zub::ShopItemList(m->shopItems.begin(), m->shopItems.begin() + n);
    }
    // Counts by position and includes hidden views; at() throws when the panel has not created
    // that many.
    ShopItemUI& view(size_t j) { return *panel->itemUis.at(j); }
    // Looks at the view's own active flag and not at its parents, so it still finds views after
    // the panel itself has been closed. Hidden views are skipped because they may hold an item
    // from an earlier, longer list.
    ShopItemUI& viewOf(int id) {
        for (auto& v : panel->itemUis)
            if (v && v->object().activeSelf() && v->item && v->item->id == id) return *v;
        throw std::runtime_error("no shown view of item " + std::to_string(id));
    }
    // The one shown marker of a view, or -1 when not exactly one is shown.
    static int marker(const ShopItemUI& v) {
        // The index follows the panel's state order: 0 level lock, 1 video lock, 2 price lock, 3
        // owned, 4 equipped.
        int shown = -1;
        for (size_t i = 0; i < v.stateGos.size(); ++i)
            if (v.stateGos[i]->activeSelf()) {
                if (shown >= 0) return -1;
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

TEST_F(ShopPanelTest, ItemViewsAreReusedInOrder) {
    EXPECT_FALSE(panel->object().activeSelf());
    panel->Show(firstItems(3));
    EXPECT_TRUE(panel->isShowing);
    EXPECT_TRUE(panel->object().activeSelf());
    ASSERT_EQ(grid->childCount(), 3);
    // The addresses are kept to prove reuse: after the longer list is shown, positions 0 and 2
    // must still be these same objects.
    const std::vector<ShopItemUI*> first = {&view(0), &view(1), &view(2)};
    panel->Show(m->GetAllItemList());
    // Three views are reused and four are added. Creating seven new ones would give ten children.
    ASSERT_EQ(grid->childCount(), 7);
    EXPECT_EQ(&view(0), first[0]);
    EXPECT_EQ(&view(2), first[2]);
    EXPECT_EQ(view(4).object().parent(), grid);
    EXPECT_EQ(view(4).object().name(), "ShopItem4");
    panel->Show(firstItems(2));
    // A shorter list hides the five surplus views and keeps them, so the child count stays at
    // seven.
    EXPECT_EQ(grid->childCount(), 7);
    std::vector<bool> shown;
    for (auto& v : panel->itemUis) shown.push_back(v->object().activeSelf());
    EXPECT_THAT(shown, ElementsAre(true, true, false, false, false, false, false));
    // Going from two to four items wakes the hidden views 2 and 3, which must receive their items
    // again, and creates none.
    panel->Show(firstItems(4));
    EXPECT_TRUE(view(3).object().activeSelf());
    EXPECT_EQ(view(3).item->id, 3);
    EXPECT_EQ(grid->childCount(), 7);
}

TEST_F(ShopPanelTest, EachViewShowsItsStateAndNumbers) {
    panel->Show(m->GetAllItemList());
    struct Case {
        int id, marker;
        const char *level, *videos, *price;
    };
    const Case cases[] = {
        {0, 4, "UNLOCK LEVEL\n0", "0", "0"},    // equipped
        {1, 0, "UNLOCK LEVEL\n5", "0", "200"},  // level lock
        {2, 1, "UNLOCK LEVEL\n0", "3", "0"},    // video lock
        {3, 2, "UNLOCK LEVEL\n0", "0", "500"},  // price lock
        {5, 3, "UNLOCK LEVEL\n0", "0", "0"},    // owned
        {6, 4, "UNLOCK LEVEL\n0", "0", "300"},  // equipped above its price lock
    };
    // Views are looked up by item id, so the table can leave out item 4 without shifting the
    // others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ShopItemUI& v = viewOf(c.id);
        EXPECT_EQ(marker(v), c.marker);
        EXPECT_EQ(v.levelText->text, c.level);
        EXPECT_EQ(v.videoText->text, c.videos);
        EXPECT_EQ(v.priceText->text, c.price);
        EXPECT_EQ(v.itemImage->sprite, m->sprites[static_cast<size_t>(c.id)]);
    }
}

TEST_F(ShopPanelTest, VideoClicksCountDownThenEquip) {
    int played = 0;
    Zub::ShopVideoService::Install([&](std::function<void()> watched) {
        ++played;
        watched();
    });
    panel->Show(m->GetAllItemList());
    viewOf(2).OnClick();
    EXPECT_EQ(viewOf(2).videoText->text, "2");
    viewOf(2).OnClick();
    EXPECT_EQ(viewOf(2).videoText->text, "1");
    EXPECT_EQ(marker(viewOf(4)), 4);
    // The count goes 3, 2, 1, 0, and the click that reaches 0 also equips the item, without a
    // further click.
    viewOf(2).OnClick();
    EXPECT_EQ(marker(viewOf(2)), 4);
    EXPECT_EQ(marker(viewOf(4)), 3);  // the old Type2 item drops back to its lock state
    // The whole log in order: three rewards and one equip line, which shows that the first two
    // clicks equipped nothing.
    EXPECT_THAT(log.texts(), ElementsAre("视频奖励 2", "视频奖励 2", "视频奖励 2", "装备 2"));
}

// The desktop plays no videos: a video item says so and nothing is counted or saved.
TEST_F(ShopPanelTest, WithoutAVideoServiceAVideoClickShowsAToastAndCountsNothing) {
    panel->Show(m->GetAllItemList());
    const std::string before = saved();
    viewOf(2).OnClick();
    // Comparing the complete saved text catches a change to any item, not just to the video count
    // of item 2.
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(viewOf(2).videoText->text, "3");
    SceneObject* toast = world().findPath("[UI]/Toast");
    ASSERT_NE(toast, nullptr) << "no toast";
    EXPECT_EQ(toast->findChild("Label")->getComponent<UiText>()->text, "No video service");
}

// A level lock holds below the unlock level and opens on reaching it; the record keeps its level.
TEST_F(ShopPanelTest, ALevelLockOpensOnceThePlayerReachesTheLevel) {
    setCoins("1000");
    // The locked round has to come first, because both rounds use the same item and the second one
    // buys it. At level 4 the marker is 0 and the coins stay at 1000; at level 5 it is 2, the
    // price lock, and the purchase leaves 1000 - 200 = 800.
    for (auto [level, bought] : {std::pair{4, false}, std::pair{5, true}}) {
        SCOPED_TRACE(level);
        // Set before Show, since the marker is worked out when the view is drawn.
        engine->prefs().setInt("LevelNumber", level);
        panel->Show(m->GetAllItemList());
        EXPECT_EQ(marker(viewOf(1)), bought ? 2 : 0);
        viewOf(1).OnClick();
        EXPECT_EQ(m->GetItemById(1)->equiped, bought);
        EXPECT_EQ(coins(), bought ? "800" : "1000");
        EXPECT_EQ(m->GetItemById(1)->unLockLevel, 5);
    }
}

// Coins short: the price shows it, a tap shakes the view and changes nothing saved.
TEST_F(ShopPanelTest, AnUnaffordableTapShakesTheViewAndSavesNothing) {
    // One coin below the price of item 3, to test the exact limit; 500 coins are enough further
    // down.
    setCoins("499");
    panel->Show(m->GetAllItemList());
    EXPECT_EQ(viewOf(3).priceText->color, ShopItemUI::kUnaffordableColor);
    const std::string before = saved();
    SceneObject& v = viewOf(3).object();
    viewOf(3).OnClick();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine->stepFrame(1.0 / 60);
    };
    frames(3);
    // The absolute value is used because the view may be turned to either side at this moment.
    EXPECT_GT(std::abs(glm::eulerAngles(v.rotation()).z), glm::radians(1.0f)) << "the view does not shake";
    // With the three frames before, this makes 33 frames or 0.55 seconds, by which time the
    // rotation must be back at zero.
    frames(30);
    EXPECT_NEAR(glm::eulerAngles(v.rotation()).z, 0, 1e-4) << "the view does not come to rest";
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(coins(), "499");
    setCoins("500");
    // Redraws the remembered list, so the price colour is worked out again from the new wallet.
    panel->UpdateInfo();
    EXPECT_EQ(viewOf(3).priceText->color, ShopItemUI::kAffordableColor);
}

TEST_F(ShopPanelTest, ClicksOnLockedOrEquippedItemsDoNothing) {
    panel->Show(m->GetAllItemList());
    const std::string before = saved();
    viewOf(1).OnClick();  // level-locked
    viewOf(0).OnClick();  // equipped
    // Neither click may even log anything: the level lock stops the first, and item 0 is already
    // equipped.
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(marker(viewOf(1)), 0);
}

TEST_F(ShopPanelTest, BuyingFollowsTheWallet) {
    panel->Show(m->GetAllItemList());
    // Changed after Show on purpose: the click has to check the wallet as it is now, not as it was
    // when the view was drawn.
    setCoins("499");
    viewOf(3).OnClick();
    EXPECT_EQ(marker(viewOf(3)), 2);
    EXPECT_EQ(viewOf(3).priceText->text, "500");
    setCoins("1200");
    viewOf(3).OnClick();
    EXPECT_EQ(coins(), "700");
    // A purchase is recorded by setting the price to 0 and equips the item at once, while the
    // wallet goes from 1200 to 700.
    EXPECT_EQ(viewOf(3).priceText->text, "0");
    EXPECT_EQ(marker(viewOf(3)), 4);
    // Free and owned: a click equips.
    viewOf(5).OnClick();
    EXPECT_EQ(marker(viewOf(5)), 4);
    // Item 6 loses its mark to item 5, as both are Type3. It still has a price of 300, so it falls
    // back to the price lock and not to owned.
    EXPECT_EQ(marker(viewOf(6)), 2);
}

TEST_F(ShopPanelTest, AClosedPanelOnlyRemembersTheList) {
    panel->Show(m->GetAllItemList());
    panel->OnCloseBtnClick();
    EXPECT_FALSE(panel->isShowing);
    EXPECT_FALSE(panel->object().activeSelf());
    m->EquipItem(5);  // saves; the closed panel is not redrawn
    // The item is equipped by now, but its view keeps the owned marker from the last drawing.
    EXPECT_EQ(marker(viewOf(5)), 3);
    // While the panel is closed this stores the one-item list without drawing it, so view 1 stays
    // active from the seven-item list.
    panel->UpdateInfo(firstItems(1));
    EXPECT_EQ(panel->shopItems->size(), 1u);
    EXPECT_TRUE(view(1).object().activeSelf());
    panel->isShowing = true;  // as Show would, without replacing the remembered list
    panel->object().setActive(true);
    // Called without a list, it draws the remembered one, which leaves view 0 filled and hides
    // view 1.
    panel->UpdateInfo();
    EXPECT_FALSE(view(1).object().activeSelf());
    EXPECT_EQ(view(0).item->id, 0);
}

TEST_F(ShopPanelTest, DebugButtonsOpenThePanelWithTheirLists) {
    SceneObject& demoObject = world().createObject("Demo");
    // Kept inactive until both references are set, so the component does not become active without
    // them.
    demoObject.setActive(false);
    auto& demo = demoObject.addComponent<Zub::ShopTestDemo>();
    demo.shopPanel = Ref<ShopPanel>(panel);
    demo.shopManager = Ref<ShopManager>(m);
    demoObject.setActive(true);
    OverlaySystem::of(world());
    // The number in front of each command is the frame it runs in: the first button is pressed in
    // frame 0, the second in frame 2.
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::parse("0 gui 显示Type2和Type3\n2 gui 显示Type1\n", "shop demo")));
    auto shownIds = [&] {
        std::vector<int> out;
        for (auto& v : panel->itemUis)
            if (v->object().activeSelf()) out.push_back(v->item->id);
        return out;
    };
    engine->stepFrame(1.0 / 60);
    EXPECT_TRUE(panel->isShowing);
    // Type2 gives 2, 3 and 4, and Type3 gives 5 and 6, in the order the button asks for them.
    EXPECT_THAT(shownIds(), ElementsAre(2, 3, 4, 5, 6));
    engine->stepFrame(1.0 / 60);
    // The third step is frame 2, where the second command runs and narrows the list to Type1.
    engine->stepFrame(1.0 / 60);
    EXPECT_THAT(shownIds(), ElementsAre(0, 1));
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(ShopPanelTest, AViewClickedByPathBuysItsItem) {
    setCoins("600");
    panel->Show(m->GetAllItemList());
    // The path ends in the view's name, which carries the number 3, so the click goes through the
    // input system and not through a direct OnClick call.
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::parse("1 click [UI]/ShopPanel/Grid/ShopItem3\n", "shop click")));
    // Three steps cover frames 0 to 2, so the click in frame 1 is handled with a frame to spare.
    // It leaves 600 - 500 = 100 coins.
    for (int i = 0; i < 3; ++i) engine->stepFrame(1.0 / 60);
    EXPECT_EQ(coins(), "100");
    EXPECT_EQ(marker(viewOf(3)), 4);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace gg::testing

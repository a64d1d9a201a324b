// The shipped shop: the catalogue's spread of types and locks, the item pictures drawn in code, and
// the full screen built from the shipped templates.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "game/economy/shop_grid_layout.h"
#include "game/economy/shop_item_art.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

using L = ShopItemLockState;
using Zub::ShopItemArt;

// Checks the real catalogue, templates and drawing code together, so an edit to any of those
// assets can fail a test here. The catalogue text goes through a ShopManager, which parses it into
// the items that the checks count and group. The screen is built twice: once by wiring a manager,
// a panel and the art by hand, and once from the demo prefab, opened by a scripted button. In both
// cases the panel must hold one entry for each shop item.
std::string shippedCatalogue() {
    std::ifstream in(std::string(GG_SOURCE_DIR) + "/assets/Xml/ShopItems.xml", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ShopTest, TheShippedCatalogueCoversEveryTypeAndLock) {
    start();
    ShopManager& m = createManager(shippedCatalogue());
    ASSERT_GE(m.shopItems.size(), 12u);
    std::set<L> locks;
    for (ItemType t : Zub::kItemTypes) {
        SCOPED_TRACE(static_cast<int>(t));
        const auto list = m.GetItemListByType({t});
        EXPECT_GE(list.size(), 3u);
        int equipped = 0;
        for (auto& i : list) {
            // The flag adds 0 or 1, so the sum is the number of worn items of this type.
            equipped += i->equiped;
            locks.insert(i->LockState());
        }
        EXPECT_EQ(equipped, 1);  // one starting item per type
    }
    // The set gathers lock states over all types, so each state must occur somewhere in the
    // catalogue, but not within each type.
    EXPECT_EQ(locks, (std::set<L>{L::LevelLock, L::VideoLock, L::PriceLock, L::UnLock}));
    // Every item has its own picture.
    EXPECT_LE(m.shopItems.size(), static_cast<size_t>(ShopItemArt::kDesignCount));
}

TEST(ShopItemArt, EachDesignIsItsOwnPicture) {
    std::set<std::string> pictures;
    // The set holds views and not copies, so the text behind each name must outlive the loop.
    std::set<std::string_view> names;
    for (int id = 0; id < ShopItemArt::kDesignCount; ++id) {
        SCOPED_TRACE(id);
        const auto sprite = ShopItemArt::Draw(id, 32);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->size(), vec2(32, 32));
        std::string bytes;
        int covered = 0;
        for (const Rgba8& p : sprite->texture()->data()) {
            bytes += {char(p.r), char(p.g), char(p.b), char(p.a)};
            covered += p.a > 128;
        }
        // Drawn, but not a filled square: a shape on a clear ground.
        EXPECT_GT(covered, 32 * 32 / 10);
        // A 32 by 32 picture has 1024 pixels, so the two bounds come to 102 and 921, and from 103
        // to 920 pixels must be more than half opaque.
        EXPECT_LT(covered, 32 * 32 * 9 / 10);
        pictures.insert(bytes);
        names.insert(ShopItemArt::DesignName(id));
    }
    // Equal pictures would collapse into one set entry, so a full-sized set proves that no two
    // designs match.
    EXPECT_EQ(pictures.size(), static_cast<size_t>(ShopItemArt::kDesignCount));
    EXPECT_EQ(names.size(), static_cast<size_t>(ShopItemArt::kDesignCount));
    // Valid ids run from 0 to kDesignCount - 1, so the count itself is the first id that must be
    // refused.
    EXPECT_THROW(ShopItemArt::Draw(ShopItemArt::kDesignCount), Zub::ShopError);
}

TEST_F(ShopTest, TheShippedScreenShowsEveryItemWithItsPicture) {
    start();
    SceneObject& ui = world().createObject("[UI]");
    ui.addComponent<Canvas>();
    auto* panel = world().instantiate("UI/ShopPanel", &ui).getComponent<Zub::ShopPanel>();
    SceneObject& o = world().createObject("Shop");
    // The manager gets its catalogue, panel and art while inactive, so all three are in place when
    // it starts.
    o.setActive(false);
    auto& m = o.addComponent<ShopManager>();
    m.initXmlAsset = {"ShopItems", shippedCatalogue()};
    m.shopPanel = Ref<Zub::ShopPanel>(panel);
    o.addComponent<ShopItemArt>().pictureSize = 16;
    o.setActive(true);
    panel->Show(m.GetAllItemList());
    // Positions are read only after a frame, once the grid has had a chance to place the entries.
    engine->stepFrame(1.0 / 60);
    ASSERT_EQ(panel->itemUis.size(), m.shopItems.size());
    std::set<float> rows;
    for (size_t j = 0; j < panel->itemUis.size(); ++j) {
        const auto& v = *panel->itemUis[j];
        EXPECT_EQ(v.itemImage->sprite, m.sprites[j]);
        // Entries in one row share exactly the same y, so the number of distinct values is the
        // number of rows.
        rows.insert(v.object().getComponent<UiRect>()->anchoredPosition().y);
    }
    // Laid out in rows of the grid's column count.
    const auto* grid = panel->object().findChild("Grid")->getComponent<Zub::ShopGridLayout>();
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->columns, 1);
    const size_t columns = static_cast<size_t>(grid->columns);
    // This division rounds up, so a partly filled last row counts: 12 items in 5 columns give (12
    // + 4) / 5 = 3 rows.
    EXPECT_EQ(rows.size(), (m.shopItems.size() + columns - 1) / columns);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(ShopTest, TheShopDemoOpensTheScreenFromItsButtons) {
    start();
    SceneObject& demo = world().instantiate("Prefabs/ShopDemo");
    auto* panel = demo.findPath("Canvas/ShopPanel")->getComponent<Zub::ShopPanel>();
    // The text after "gui" must match the label of the demo's button exactly, or the click finds
    // nothing to press.
    engine->setInput(std::make_unique<ScriptedInput>(ScriptedInput::parse("1 gui 显示所有商品\n", "demo")));
    for (int i = 0; i < 3; ++i) engine->stepFrame(1.0 / 60);
    EXPECT_TRUE(panel->isShowing);
    EXPECT_EQ(panel->itemUis.size(), ShopManager::Instance->shopItems.size());
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace gg::testing

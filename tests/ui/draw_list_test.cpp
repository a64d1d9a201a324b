/*
 * Checks what the UI hands to the renderer: the order, alpha, rectangles and meshes of the draw
 * list, and how seldom meshes are rebuilt. The tests build a small hierarchy, run a frame and then
 * look up items by their object. CountingImage counts its mesh builds, so a test can compare the
 * counts before and after a frame. The last test covers the sizes an image reports for layout,
 * which need no frame.
 */
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

using gg::vec2;

// Returns the first item drawn for the object, or null if it is not drawn. Most callers
// dereference the result directly, so ask for objects that are known to be visible. The pointer
// leads into the list itself and should not be kept past a rebuild.
const gg::UiDrawItem* itemOf(const gg::UiDrawList& list, const gg::SceneObject& o) {
    for (auto& c : list.canvases)
        for (auto& i : c.items)
            if (i.object == &o) return &i;
    return nullptr;
}

struct DrawListTest : gg::testing::UiFixture {};

// Alphas multiply down the tree: Panel 0.5 and Sub 0.5 give Leaf 0.25. Own ignores its parents and
// keeps 0.8, and the disabled group on Off adds nothing, leaving Panel's 0.5.
TEST_F(DrawListTest, CanvasesAndElementsComeInDrawOrderWithGroupAlphaProducts) {
    // Created before the canvas that draws first, so creation order alone would give the wrong
    // result.
    gg::Canvas& top = canvas("Top", 5);
    gg::Canvas& bottom = canvas("Bottom", -1);
    gg::UiRect& panel = box(bottom.object(), "Panel", vec2(0), 400);
    panel.object().addComponent<gg::UiGroup>().alpha = 0.5f;
    gg::UiRect& sub = box(panel.object(), "Sub", vec2(0), 200);
    sub.object().addComponent<gg::UiGroup>().alpha = 0.5f;
    gg::UiRect& leaf = box(sub.object(), "Leaf", vec2(0), 50);
    gg::UiRect& own = box(sub.object(), "Own", vec2(60, 0), 50);
    gg::UiGroup& fresh = own.object().addComponent<gg::UiGroup>();
    fresh.alpha = 0.8f;
    fresh.ignoreParentGroups = true;
    gg::UiRect& off = box(panel.object(), "Off", vec2(-100, 0), 50);
    off.object().addComponent<gg::UiGroup>().setEnabled(false);
    gg::UiRect& gone = box(panel.object(), "Gone", vec2(100, 0), 50);
    gone.object().addComponent<gg::UiGroup>().alpha = 0;
    gg::UiRect& label = box(top.object(), "Label", vec2(0, 300), 100);
    // The box comes with an image. It is removed so that the text is the label's one graphic and
    // itemOf finds the text's item.
    world.destroyNow(*label.object().getComponent<gg::UiImage>());
    gg::UiText& text = label.object().addComponent<gg::UiText>();
    text.text = "第 3 关\nLevel 3";
    text.fontSize = 48;
    text.alignment = gg::TextAlign::MiddleCenter;
    text.color = {1, 0.5f, 0, 1};

    // Half of 1080 x 1920 on both axes, so the scale is 0.5 however width and height are weighted.
    // Leaf, 50 units wide at the centre, becomes 25 pixels around (270, 480).
    setScreen(540, 960);
    frame();
    const gg::UiDrawList& list = ui().drawList();
    EXPECT_EQ(list.screenWidth, 540);
    ASSERT_EQ(list.canvases.size(), 2u);
    EXPECT_EQ(list.canvases[0].object, &bottom.object());  // bottom first
    EXPECT_FLOAT_EQ(list.canvases[0].scaleFactor, 0.5f);
    std::vector<std::string> names;
    for (auto& i : list.canvases[0].items) names.push_back(i.object->name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Panel", "Sub", "Leaf", "Own", "Off"}));  // "Gone" is invisible
    EXPECT_FLOAT_EQ(itemOf(list, panel.object())->alpha, 0.5f);
    EXPECT_FLOAT_EQ(itemOf(list, leaf.object())->alpha, 0.25f);
    EXPECT_FLOAT_EQ(itemOf(list, own.object())->alpha, 0.8f);
    EXPECT_FLOAT_EQ(itemOf(list, off.object())->alpha, 0.5f);

    const gg::UiDrawItem& leafItem = *itemOf(list, leaf.object());
    gg::testing::expectRect(leafItem.screenRect, {270 - 12.5f, 480 - 12.5f, 25, 25});
    ASSERT_EQ(leafItem.mesh->vertices.size(), 4u);
    const gg::vec4 corner = leafItem.localToWorld * gg::vec4(leafItem.mesh->vertices[0].position, 1);
    EXPECT_NEAR(corner.x, 270 - 12.5f, 1e-3f);  // mesh corners land on the screen rectangle
    EXPECT_NEAR(corner.y, 480 - 12.5f, 1e-3f);
    EXPECT_EQ(leafItem.texture, gg::Texture::white());

    const gg::UiDrawItem& t = *itemOf(list, label.object());
    ASSERT_TRUE(t.text);
    EXPECT_EQ(t.text->text, "第 3 关\nLevel 3");
    EXPECT_EQ(t.text->fontSize, 48);
    EXPECT_EQ(t.text->alignment, gg::TextAlign::MiddleCenter);
    EXPECT_EQ(t.color, (gg::Color{1, 0.5f, 0, 1}));
    // The item's rect stays in canvas units, 100 rather than the 50 pixels it covers on the
    // screen.
    EXPECT_EQ(t.rect.size, vec2(100));
    EXPECT_TRUE(t.mesh->vertices.empty());  // glyphs are the renderer's
    EXPECT_EQ(text.lines(), (std::vector<std::string_view>{"第 3 关", "Level 3"}));
}

class CountingImage : public gg::UiImage {
public:
    int builds = 0;
    // Counts, then lets the base class build the real mesh, so the vertices checked below are
    // those of an ordinary image.
    void buildMesh(gg::UiMeshBuilder& b) override {
        ++builds;
        UiImage::buildMesh(b);
    }
};
GG_REGISTER(CountingImage, gg::UiImage, "UiTestCountingImage") {}

TEST_F(DrawListTest, RedrawMarksAreGatheredAndRebuiltOnceBeforeDrawing) {
    gg::Canvas& c = canvas("[UI]");
    gg::UiRect& fixed =
        element(c.object(), "Fixed", vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(100), vec2(0), false);
    gg::UiRect& wide =
        element(c.object(), "Wide", vec2(0), vec2(1, 0), vec2(0.5f), vec2(0, 100), vec2(0), false);
    auto& img = fixed.object().addComponent<CountingImage>();
    auto& stretched = wide.object().addComponent<CountingImage>();
    // Runs one frame and returns how often each image was built in it, Fixed first and Wide
    // second. Working with differences keeps each check independent of the builds before it.
    auto builds = [&] {
        const int a = img.builds, b = stretched.builds;
        frame();
        return std::pair(img.builds - a, stretched.builds - b);
    };
    EXPECT_EQ(builds(), std::pair(1, 1));
    EXPECT_EQ(builds(), std::pair(0, 0));

    // Four marks on one image before the frame still cost one build, and the other image is left
    // alone.
    img.markAllDirty();
    img.markMeshDirty();
    img.setColor({1, 0, 0, 1});
    img.markMaterialDirty();
    EXPECT_EQ(builds(), std::pair(1, 0));
    EXPECT_EQ(ui().lastRebuildCount(), 1);
    EXPECT_EQ(img.mesh()->vertices[0].color, (gg::Color{1, 0, 0, 1}));

    img.color = {0, 1, 0, 1};  // written directly: seen without a mark
    fixed.sizeDelta = vec2(120);
    EXPECT_EQ(builds(), std::pair(1, 0));

    // Matched by width, a new screen keeps the canvas 1080 units wide: nothing changes size. Matched
    // by height, a narrower screen narrows the stretched element only.
    setScreen(720, 1600);
    EXPECT_EQ(builds(), std::pair(0, 0));
    c.matchWidthOrHeight = 1;
    EXPECT_EQ(builds(), std::pair(0, 1));
    // Matched by height the scale is 1600 / 1920, about 0.833, so 720 pixels make a canvas 864
    // units wide instead of 1080.
    EXPECT_FLOAT_EQ(wide.width(), 720 / (1600 / 1920.0f));

    // A picture: none and back redraws, with the sprite's texture and texture coordinates.
    auto tex = std::make_shared<gg::Texture>(64, 32);
    // The picture covers x 16 to 48 of a texture 64 wide, so its right edge is at 48 / 64 = 0.75;
    // it takes the full height of 32, so the far corner has v = 1.
    auto sprite = std::make_shared<gg::Sprite>(tex, gg::SpriteRect{16, 0, 32, 32});
    img.setSprite(sprite);
    EXPECT_EQ(builds(), std::pair(1, 0));
    EXPECT_EQ(img.mesh()->vertices[2].uv, vec2(0.75f, 1));
    EXPECT_EQ(itemOf(ui().drawList(), fixed.object())->texture, tex);
    // The sprite ends the frame as it began, yet the two calls still cause one rebuild.
    img.setSprite(nullptr);
    img.setSprite(sprite);
    EXPECT_EQ(builds(), std::pair(1, 0));
    img.sprite = nullptr;  // written directly
    EXPECT_EQ(builds(), std::pair(1, 0));
    // Without a sprite the texture coordinates run over the full range again.
    EXPECT_EQ(img.mesh()->vertices[2].uv, vec2(1, 1));

    // Marks on a hidden graphic wait for it to be shown.
    fixed.object().setActive(false);
    img.markAllDirty();
    EXPECT_EQ(builds(), std::pair(0, 0));
    fixed.object().setActive(true);
    EXPECT_EQ(builds(), std::pair(1, 0));
}

// The sprite's 200 pixels per unit over the canvas's 50 give 4, so 64 x 32 pixels become a
// preferred size of 16 x 8 units.
TEST_F(DrawListTest, PicturesPublishTheirLayoutSizes) {
    gg::Canvas& c = canvas("[UI]");
    c.referencePixelsPerUnit = 50;
    gg::UiRect& r = box(c.object(), "Icon", vec2(0));
    auto& img = *r.object().getComponent<gg::UiImage>();
    // Without a sprite the image has no size of its own to report, so the values are the defaults.
    EXPECT_EQ(img.layoutValues(), gg::UiLayoutValues{});
    img.setSprite(std::make_shared<gg::Sprite>(std::make_shared<gg::Texture>(64, 32),
                                               gg::SpriteRect{0, 0, 64, 32}, vec2(0.5f), 200.0f));
    EXPECT_FLOAT_EQ(img.pixelsPerUnit(), 4);
    const gg::UiLayoutValues v = img.layoutValues();
    EXPECT_FLOAT_EQ(v.preferredWidth, 16);
    EXPECT_FLOAT_EQ(v.preferredHeight, 8);
    EXPECT_FLOAT_EQ(v.flexibleWidth, -1);
    // Writes the same 16 x 8 into the rectangle, replacing the size the box was made with.
    img.setNativeSize();
    EXPECT_EQ(r.size(), vec2(16, 8));
}

}  // namespace

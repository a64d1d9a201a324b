// Real pixels of the UI draw list and of the overlay, drawn offscreen over a sky-only scene.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/render/gl/imgui_overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/overlay.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "render_fixture.h"

namespace gg::testing {
namespace {

// Renders whole frames and reads pixels back to check where UI elements and overlay controls land.
// Fixtures build on one another: UiRender adds a black background and a canvas to the render
// fixture, and OverlayRender adds an ImGui backend and a probe that draws in its overlay hook. A
// test sets up its elements, calls frame() and samples the texture, or calls step() when just the
// clicks matter. Texture pixels count from the bottom-left with y up, overlay rectangles from the
// top-left with y down, and two canvas units make one pixel.
const Rgba8 kClear{0, 0, 0, 255};

class UiRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp() returns from that function alone, so it has to be asked for
        // again before world_ is used.
        if (IsSkipped()) return;
        // A camera cleared to transparent black draws no sky: the background is one plain colour.
        world_->createObject("Camera").addComponent<Camera>().clearColour = {0, 0, 0, 0};
        canvas_ = &world_->createObject("Canvas");
        canvas_->addComponent<Canvas>();  // screen overlay, 1080x1920 reference: half size on 540x960
    }
    // An element anchored and pivoted at `corner` (0..1 on each axis) of the canvas, size in UI units.
    SceneObject& element(const char* name, vec2 corner, vec2 size, vec2 position = vec2(0.0f)) {
        SceneObject& o = world_->createObject(name, canvas_);
        UiRect& r = o.addComponent<UiRect>();
        // With both anchors and the pivot on one point, the element's own corner sits on the
        // canvas corner and sizeDelta is its full size. At {1, 1} it extends left and down, so a
        // margin needs a negative position.
        r.anchorMin = r.anchorMax = r.pivot = corner;
        r.sizeDelta = size;
        r.setAnchoredPosition(position);
        return o;
    }
    // Counts pixels that differ from the background. x1 and y1 are exclusive, so areas that share
    // an edge do not count a pixel twice, and the tolerance of 30 passes over faint glyph edges.
    int countDifferent(const Texture& t, int x0, int y0, int x1, int y1, Rgba8 background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(t.pixel(x, y), background, 30) ? 0 : 1;
        return n;
    }
    SceneObject* canvas_ = nullptr;
};

TEST_F(UiRender, ImageSitsAtItsAnchoredPlaceScaledFromTheReferenceResolution) {
    // 200x100 units at the top-right corner, 40 units in from each side: 100x50 pixels, 20 in.
    element("Image", {1, 1}, {200, 100}, {-40, -40}).addComponent<UiImage>().color = {0, 0, 1, 1};
    const Texture t = frame();
    // The image covers x 420 to 520 and y 890 to 940. The samples at x 422 and 418 lie two pixels
    // either side of its left edge, so a small error in scale or margin shows.
    EXPECT_TRUE(near(t.pixel(540 - 20 - 50, 960 - 20 - 25), {0, 0, 255, 255})) << "middle of the image";
    EXPECT_TRUE(near(t.pixel(540 - 20 - 98, 960 - 20 - 2), {0, 0, 255, 255})) << "its top-left corner";
    EXPECT_TRUE(near(t.pixel(540 - 20 - 102, 960 - 20 - 25), kClear)) << "left of it";
    EXPECT_TRUE(near(t.pixel(540 - 10, 960 - 10), kClear)) << "the margin";
    EXPECT_TRUE(near(t.pixel(540 - 20 - 50, 960 - 20 - 53), kClear)) << "below it";
}

TEST_F(UiRender, ImageShowsItsPictureAgainAfterThePixelsChangeAndApply) {
    auto tex = std::make_shared<Texture>(4, 4);
    tex->fill({255, 0, 0, 255});
    tex->apply();
    UiImage& img = element("Image", {0.5f, 0.5f}, {400, 400}).addComponent<UiImage>();
    img.setSprite(std::make_shared<Sprite>(Sprite::fromTexture(tex)));
    EXPECT_TRUE(near(pixelAt(frame(), 0.5f, 0.5f), {255, 0, 0, 255}));
    // Changes the texture's own pixels without apply(); the frame drawn next proves that rendering
    // alone does not upload them.
    tex->fill({0, 255, 0, 255});
    EXPECT_TRUE(near(pixelAt(frame(), 0.5f, 0.5f), {255, 0, 0, 255}))
        << "not applied yet: still the old upload";
    tex->apply();
    EXPECT_TRUE(near(pixelAt(frame(), 0.5f, 0.5f), {0, 255, 0, 255}));
}

TEST_F(UiRender, GroupAlphaBlendsTheImageOverTheScene) {
    UiImage& img = element("Image", {0.5f, 0.5f}, {400, 400}).addComponent<UiImage>();
    img.color = {1, 1, 1, 0.5f};
    // White at alpha 0.5 over black gives 0.5 * 255 = 127.5, hence about 128.
    const Rgba8 c = pixelAt(frame(), 0.5f, 0.5f);
    EXPECT_NEAR(c.r, 128, 3) << str(c);
}

TEST_F(UiRender, WorldSpaceCanvasIsSeenThroughTheShowingCamera) {
    SceneObject& board = world_->createObject("Board");
    Canvas& c = board.addComponent<Canvas>();
    c.renderMode = CanvasRenderMode::WorldSpace;
    board.setPosition({2, 0, 10});  // right of the middle, ten units ahead
    // At this scale the 100 unit rectangle below becomes one world unit wide.
    board.setLocalScale(vec3(0.01f));
    // Get-or-add, so that a UiRect already on the board is reused and not doubled.
    UiRect& r = board.getOrAddComponent<UiRect>();
    r.sizeDelta = {100, 100};  // one unit square
    SceneObject& o = world_->createObject("Image", &board);
    UiRect& ir = o.addComponent<UiRect>();
    // Anchors at opposite corners with a zero sizeDelta stretch the image over the whole board.
    ir.anchorMin = {0, 0};
    ir.anchorMax = {1, 1};
    ir.sizeDelta = {0, 0};
    o.addComponent<UiImage>().color = {1, 1, 0, 1};
    const Texture t = frame();
    // Two units right at ten ahead: 2 / (10 tan 30 * 9/16) of the half width right of the middle.
    const float x = 0.5f + 0.5f * 2.0f / (10 * 0.57735f * 0.5625f);
    // x works out at about 0.81. The board is one unit wide and spans roughly 0.73 to 0.88 of the
    // screen, so the middle sampled next must stay background.
    EXPECT_TRUE(near(pixelAt(t, x, 0.5f), {255, 255, 0, 255})) << str(pixelAt(t, x, 0.5f));
    EXPECT_TRUE(near(pixelAt(t, 0.5f, 0.5f), kClear));
}

struct TextCase {
    const char* text;
    TextAlign align;
};
class UiTextRender : public UiRender, public ::testing::WithParamInterface<TextCase> {};

TEST_P(UiTextRender, LabelDrawsGlyphsInsideItsRectangleOnly) {
    // 800x300 units in the middle: 400x150 pixels from (70, 405).
    UiText& label = element("Label", {0.5f, 0.5f}, {800, 300}).addComponent<UiText>();
    label.text = GetParam().text;
    // 80 canvas units, so about 40 pixels on this frame.
    label.fontSize = 80;
    label.alignment = GetParam().align;
    label.color = {1, 1, 1, 1};
    const Texture t = frame();
    const int inside = countDifferent(t, 70, 405, 470, 555, kClear);
    EXPECT_GT(inside, 400) << "glyph pixels in the label's rectangle";
    // The bands above and below run the full width of the frame and stop about five pixels short
    // of the label's rectangle.
    EXPECT_EQ(countDifferent(t, 0, 0, 540, 400, kClear) + countDifferent(t, 0, 560, 540, 960, kClear), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, UiTextRender,
                         ::testing::Values(TextCase{"你好世界", TextAlign::MiddleCenter},
                                           TextCase{"Hello\n金币 100", TextAlign::UpperLeft},
                                           TextCase{"Coins", TextAlign::LowerRight}));

TEST_F(UiRender, TextAlignmentMovesTheGlyphsWithinTheRectangle) {
    UiText& label = element("Label", {0.5f, 0.5f}, {800, 300}).addComponent<UiText>();
    label.text = "中";
    label.fontSize = 80;
    label.color = {1, 1, 1, 1};
    label.alignment = TextAlign::UpperLeft;
    Texture t = frame();
    // A 100x75 pixel area in the rectangle's top-left corner, with its counterpart at the
    // bottom-right next. Both are counted before t is overwritten by the second frame.
    const int leftTop = countDifferent(t, 70, 480, 170, 555, kClear);
    const int rightBottom = countDifferent(t, 370, 405, 470, 480, kClear);
    label.alignment = TextAlign::LowerRight;
    t = frame();
    EXPECT_GT(leftTop, 100);
    EXPECT_EQ(rightBottom, 0);
    EXPECT_EQ(countDifferent(t, 70, 480, 170, 555, kClear), 0);
    EXPECT_GT(countDifferent(t, 370, 405, 470, 480, kClear), 100);
}

// A caption's outline rings its glyphs in the outline colour, and follows a change of it at once.
TEST_F(UiRender, TextOutlineRingsTheGlyphsAndFollowsItsColour) {
    UiText& label = element("Label", {0.5f, 0.5f}, {800, 300}).addComponent<UiText>();
    label.text = "Level 1";
    label.fontSize = 80;
    label.color = {1, 1, 1, 1};
    label.alignment = TextAlign::MiddleCenter;
    auto count = [](const Texture& t, Rgba8 c) {
        int n = 0;
        for (Rgba8 p : t.data()) n += near(p, c, 40) ? 1 : 0;
        return n;
    };
    const Texture plain = frame();
    const int white = count(plain, {255, 255, 255, 255});
    ASSERT_GT(white, 100);
    EXPECT_EQ(count(plain, {255, 0, 0, 255}), 0);
    label.outline = {1, 0, 0, 1};
    const Texture ringed = frame();
    EXPECT_GT(count(ringed, {255, 0, 0, 255}), white / 4);
    EXPECT_NEAR(count(ringed, {255, 255, 255, 255}), white, white * 0.1);
    label.outline = Color::clear();
    EXPECT_EQ(count(frame(), {255, 0, 0, 255}), 0);
}

// Draws with the overlay in its hook.
class OverlayProbe : public Behaviour {
public:
    int clicks = 0;
    // Borrowed, not owned: it must outlive the frames drawn while it is set. Null draws no
    // picture.
    const Texture* picture = nullptr;
    void overlayPass(Overlay& o) override {
        TextStyle red;
        red.fontSize = 60;
        red.color = {1, 0, 0, 1};
        o.label(Rect{10, 10, 300, 80}, "金币", red);
        // The caption is also the key by which a scripted press finds the button.
        if (o.button(Rect{100, 400, 200, 50}, "Go")) ++clicks;
        if (picture) o.texture(Rect{300, 800, 100, 100}, *picture);
    }
};

class OverlayRender : public UiRender {
protected:
    void SetUp() override {
        UiRender::SetUp();
        if (IsSkipped()) return;
        // The backend and the tests must share this one InputState, or pointer events put in by a
        // test would not reach the button.
        input_ = &world_->service<InputState>();
        OverlaySystem::of(*world_).setBackend(std::make_unique<ImGuiOverlay>(*input_, *device_));
        probe_ = &world_->createObject("Probe").addComponent<OverlayProbe>();
    }
    // Overlay coordinates (top-left, y down) to the input's (bottom-left, y up).
    vec2 at(float x, float y) const { return {x, static_cast<float>(kHeight) - y}; }
    InputState* input_ = nullptr;
    OverlayProbe* probe_ = nullptr;
};

TEST_F(OverlayRender, LabelAndButtonDrawAtOverlayPositionsFromTheTopLeft) {
    const Texture t = frame();
    int red = 0;
    // The label's rectangle starts 10 from the top and is 80 high, which is rows 870 to 950
    // counted from the bottom.
    for (int y = 960 - 90; y < 960 - 10; ++y)
        for (int x = 10; x < 310; ++x) red += near(t.pixel(x, y), {255, 0, 0, 255}, 60) ? 1 : 0;
    EXPECT_GT(red, 200) << "the red Chinese label near the top-left corner";
    EXPECT_FALSE(near(t.pixel(200, 960 - 425), kClear, 10)) << "the button's face";
    EXPECT_TRUE(near(t.pixel(200, 960 - 600), kClear)) << "nothing elsewhere";
}

TEST_F(OverlayRender, PointerPressReleasedOverTheButtonClicksOnce) {
    // Down and up over it: one click, in the frame of the release.
    input_->movePointer(at(150, 420));
    input_->pressButton(0);
    world_->step(1.0 / 60);
    // Called after the step, so that the step still sees the press made before it.
    input_->beginFrame();
    EXPECT_EQ(probe_->clicks, 0);
    input_->releaseButton(0);
    world_->step(1.0 / 60);
    input_->beginFrame();
    EXPECT_EQ(probe_->clicks, 1);
    // A further step without new input must not repeat the click.
    world_->step(1.0 / 60);
    EXPECT_EQ(probe_->clicks, 1);
    // A press that began elsewhere does not click when released over it.
    input_->movePointer(at(150, 700));
    input_->pressButton(0);
    world_->step(1.0 / 60);
    input_->beginFrame();
    input_->movePointer(at(150, 420));
    input_->releaseButton(0);
    world_->step(1.0 / 60);
    EXPECT_EQ(probe_->clicks, 1);
}

TEST_F(OverlayRender, ScriptedPressClicksByCaptionAndAnUnknownCaptionIsAnError) {
    // Must exist before the presses, so that the error is captured.
    LogCapture log;
    input_->pressOverlay("Go");
    world_->step(1.0 / 60);
    EXPECT_EQ(probe_->clicks, 1);
    input_->beginFrame();
    input_->pressOverlay("Nope");
    world_->step(1.0 / 60);
    EXPECT_EQ(probe_->clicks, 1);
    // An assertion and not an expectation, because the next line indexes the first entry.
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("'Nope'"), std::string::npos);
}

TEST_F(OverlayRender, TextureIsDrawnScaledIntoItsRectangleTopRowUp) {
    Texture picture(2, 2);
    picture.setPixel(0, 0, {0, 255, 0, 255});  // bottom row green
    picture.setPixel(1, 0, {0, 255, 0, 255});
    picture.setPixel(0, 1, {0, 0, 255, 255});  // top row blue
    picture.setPixel(1, 1, {0, 0, 255, 255});
    // Point filtering keeps the texels as flat blocks of 50 pixels, so the samples 20 pixels in
    // from the top and bottom edges are pure colours.
    picture.setFilter(TextureFilter::Point);
    picture.apply();
    probe_->picture = &picture;
    const Texture t = frame();
    EXPECT_TRUE(near(t.pixel(350, 960 - 820), {0, 0, 255, 255})) << str(t.pixel(350, 960 - 820));
    EXPECT_TRUE(near(t.pixel(350, 960 - 880), {0, 255, 0, 255})) << str(t.pixel(350, 960 - 880));
}

TEST_F(UiRender, PicturesOfManyTexturesDrawInOneCallAndStillOverlapInOrder) {
    // Five pictures of their own textures, each half over the one before, with a label between two of
    // them: one draw takes them all, and each later one covers the earlier ones where they overlap.
    const Rgba8 colours[5] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    for (int i = 0; i < 5; ++i) {
        auto tex = std::make_shared<Texture>(2, 2);
        tex->fill(colours[i]);
        tex->apply();
        element("Image", {0, 0.5f}, {200, 200}, {100.0f + 100.0f * float(i), 0})
            .addComponent<UiImage>()
            .setSprite(std::make_shared<Sprite>(Sprite::fromTexture(tex)));
        if (i == 2) {
            UiText& label = element("Label", {0, 0}, {400, 100}).addComponent<UiText>();
            label.text = "Coins";
            label.fontSize = 60;
        }
    }
    const Texture t = frame();
    // Pictures are 100 pixels wide from x = 50 + 50 i: the left half of each shows, the last one whole.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(near(t.pixel(50 + 50 * i + 25, 480), colours[i])) << "picture " << i;
    EXPECT_TRUE(near(t.pixel(50 + 50 * 4 + 75, 480), colours[4]));
    EXPECT_GT(countDifferent(t, 0, 0, 200, 50, kClear), 50) << "the label";
    EXPECT_EQ(device_->stats().drawCalls, 1) << "one draw for the canvas (no sky: clear is transparent)";
}

}  // namespace
}  // namespace gg::testing

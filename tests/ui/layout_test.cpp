/*
 * Checks how anchors, pivots, offsets and sizes turn into world positions and screen rectangles on
 * overlay, camera and world-space canvases. A test typically builds a small hierarchy with the
 * fixture's helpers, runs ui().layout() once the screen or canvas is set, and compares the outcome
 * with hand-computed numbers. Anchored positions and sizes are in UI units, while screenRect() is
 * in pixels with y growing upward; the canvas scale factor links the two. Some setters are read
 * back with no further layout, because they must take effect at once.
 */
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "ui_fixture.h"

namespace {

using gg::Rect;
using gg::vec2;
using gg::vec3;
using gg::testing::expectRect;

struct LayoutTest : gg::testing::UiFixture {};

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenAndKeepTheirAnchoredPositions) {
    gg::Canvas& c = canvas("[UI]");
    gg::SceneObject& root = c.object();
    gg::UiRect& panel = element(root, "Panel", vec2(0), vec2(1), vec2(0.5f), vec2(-40));  // inset 20 units
    // Anchor and pivot are both the upper-right corner, so the left edge lies 20 + 200 = 220 units
    // in from the right and the lower edge 30 + 100 = 130 units below the top.
    gg::UiRect& corner = element(root, "Corner", vec2(1), vec2(1), vec2(1), vec2(200, 100), vec2(-20, -30));
    gg::UiRect& inner = element(panel.object(), "Inner", vec2(0), vec2(0), vec2(0), vec2(50), vec2(10));

    struct Case {
        int w, h;
        // 0 scales by screen width over 1080, 1 by screen height over 1920, and 0.5 takes their
        // geometric mean. At 1920 x 1080 the ratios are 1.78 and 0.5625, whose product is 1; at
        // 720 x 1920 a match of 1 ignores the width ratio of 0.67.
        float match;
        float scale;  // expected pixels per UI unit
    };
    // One World through every case: each resize must keep the anchored positions.
    const Case cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0, 0.5f},
        {1081, 1920, 0, 1081 / 1080.0f},  // odd width: nothing is rounded to whole pixels
        {1920, 1080, 0.5f, 1},            // landscape, blended: the log-space mean cancels out
        {720, 1920, 1, 1},                // matched by height
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        setScreen(k.w, k.h);
        c.matchWidthOrHeight = k.match;
        ui().layout();
        const float s = k.scale, w = static_cast<float>(k.w), h = static_cast<float>(k.h);
        EXPECT_NEAR(c.scaleFactor(), s, 1e-5f);
        const vec2 uiSize = root.getComponent<gg::UiRect>()->size();
        EXPECT_NEAR(uiSize.x, w / s, 1e-2f);
        EXPECT_NEAR(uiSize.y, h / s, 1e-2f);
        expectRect(panel.screenRect(nullptr), {20 * s, 20 * s, w - 40 * s, h - 40 * s}, 0.01f);
        expectRect(corner.screenRect(nullptr), {w - 220 * s, h - 130 * s, 200 * s, 100 * s}, 0.01f);
        expectRect(inner.screenRect(nullptr), {30 * s, 30 * s, 50 * s, 50 * s}, 0.01f);
        EXPECT_NEAR(panel.screenRect(nullptr).x + panel.screenRect(nullptr).width / 2, w / 2, 0.01f);
        EXPECT_EQ(corner.anchoredPosition(), vec2(-20, -30));
        EXPECT_EQ(inner.anchoredPosition(), vec2(10));
    }
}

TEST_F(LayoutTest, TheTransformAndTheAnchoredPositionStayInStep) {
    gg::Canvas& c = canvas("[UI]");
    // Anchored to the canvas's lower-left corner, whose world position is (0, 0): world = pixels.
    gg::UiRect& coin = element(c.object(), "Coin", vec2(0), vec2(0), vec2(0), vec2(50), vec2(100, 50));
    ui().layout();
    // Local positions are measured from the parent's pivot, here the centre of the 1080 x 1920
    // canvas, so (100, 50) from the lower-left corner becomes (-440, -910).
    EXPECT_EQ(coin.object().localPosition(), vec3(-540 + 100, -960 + 50, 0));
    EXPECT_EQ(coin.worldPosition(), vec3(100, 50, 0));

    coin.setWorldPosition(vec3(300, 400, 6));            // a flight moves the object...
    EXPECT_EQ(coin.anchoredPosition(), vec2(300, 400));  // ...and so the anchored position at once
    coin.setAnchoredY(500);
    EXPECT_EQ(coin.worldPosition(), vec3(300, 500, 6));  // z is the object's own

    setScreen(540, 960);  // the canvas scales by half, on all three axes
    ui().layout();
    EXPECT_EQ(coin.anchoredPosition(), vec2(300, 500));
    EXPECT_EQ(coin.worldPosition(), vec3(150, 250, 3));

    // Re-parented keeping its world placement, it is anchored to the new parent from there on: its
    // anchors (0, 0) now refer to the target's lower-left corner.
    gg::UiRect& target = box(c.object(), "Target", vec2(100, 200));  // pivot at world (320, 580)
    coin.object().setParent(&target.object(), true);
    EXPECT_EQ(coin.worldPosition(), vec3(150, 250, 3));
    // The world offset from the target's pivot, (-170, -330), doubles to (-340, -660) units at
    // scale 0.5. The anchor corner is at (-50, -50) from that pivot, which leaves (-290, -610).
    EXPECT_EQ(coin.anchoredPosition(), (vec2(150, 250) - vec2(320, 580)) * 2.0f - vec2(-50));
    ui().layout();
    EXPECT_EQ(coin.worldPosition(), vec3(150, 250, 3));
    coin.setAnchoredPosition(vec2(0));
    EXPECT_EQ(coin.worldPosition(), vec3(320 - 25, 580 - 25, 3));
}

TEST_F(LayoutTest, OffsetsAndSizesChangeTheRectangleWithTheAnchorsKept) {
    gg::Canvas& c = canvas("[UI]");
    gg::UiRect& parent = box(c.object(), "Box", vec2(0), 400);
    parent.sizeDelta = vec2(400, 300);
    gg::UiRect& r =
        element(parent.object(), "Fill", vec2(0), vec2(1), vec2(0.3f, 0.6f), vec2(10, 20), vec2(5, 5));
    // Stretched over the parent: anchored position and both offsets zero.
    r.setAnchoredPosition(vec2(0));
    // Moving one offset keeps the opposite corner, so both must be zeroed to remove the size
    // delta. With pivot (0.3, 0.6) and sizeDelta (10, 20) the offsets start at (-3, -12) and (7,
    // 8); the first call leaves a delta of (7, 8), the second leaves none.
    r.setOffsetMin(vec2(0));
    r.setOffsetMax(vec2(0));
    EXPECT_NEAR(glm::length(r.sizeDelta), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(r.size(), vec2(400, 300)), 0, 1e-4f);
    ui().layout();
    expectRect(r.screenRect(nullptr), parent.screenRect(nullptr));

    r.setOffsetMin(vec2(10, 20));  // the upper-right corner stays
    EXPECT_NEAR(glm::length(r.offsetMax()), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(r.size(), vec2(390, 280)), 0, 1e-4f);
    // No layout() runs after the setter, so the rectangle must follow it directly. The 400 x 300
    // box is centred on (540, 960), hence its lower-left corner at (340, 810).
    expectRect(r.screenRect(nullptr), {340 + 10, 810 + 20, 390, 280});

    r.setWidth(100);
    EXPECT_NEAR(r.width(), 100, 1e-4f);
    // With the anchors spread across the parent, sizeDelta holds the difference from the parent's
    // width: 100 - 400 = -300.
    EXPECT_NEAR(r.sizeDelta.x, -300, 1e-4f);
    EXPECT_EQ(r.anchorMax, vec2(1));
}

TEST_F(LayoutTest, ScreenPointsConvertToLocalCoordinatesAroundThePivot) {
    gg::Canvas& c = canvas("[UI]");
    setScreen(540, 960);  // 2 UI units per pixel
    for (vec2 pivot : {vec2(0), vec2(0.5f), vec2(1), vec2(0.25f, 0.75f)}) {
        SCOPED_TRACE(std::to_string(pivot.x) + "," + std::to_string(pivot.y));
        gg::UiRect& r =
            element(c.object(), "E", vec2(0.5f), vec2(0.5f), pivot, vec2(200, 100), vec2(40, -20));
        ui().layout();
        const Rect s = r.screenRect(nullptr);
        // The screen centre (270, 480) plus (40, -20) units at half scale puts the pivot at (290,
        // 470). For pivot (0.25, 0.75) the rectangle starts at (265, 432.5), and that corner is
        // (-50, -75) in local units.
        expectRect(s, {270 + 20 - pivot.x * 100, 480 - 10 - pivot.y * 50, 100, 50});
        const auto lowerLeft = r.screenToLocal(vec2(s.x, s.y), nullptr);
        ASSERT_TRUE(lowerLeft);
        EXPECT_NEAR(lowerLeft->x, -pivot.x * 200, 1e-3f);
        EXPECT_NEAR(lowerLeft->y, -pivot.y * 100, 1e-3f);
        const vec2 back = r.localToScreen(vec2(30, 10), nullptr);
        EXPECT_NEAR(glm::distance(*r.screenToLocal(back, nullptr), vec2(30, 10)), 0, 1e-3f);
        world.destroyNow(r.object());
    }

    // Rotated a quarter turn and doubled: local +x runs up the screen. A zero z scale is harmless.
    gg::UiRect& r = box(c.object(), "Turned", vec2(0));
    r.object().setLocalEulerAngles(vec3(0, 0, 90));
    r.setLocalScale(vec3(2, 2, 0));
    ui().layout();
    // The 25 pixels are 50 canvas units, which the doubled scale turns into 25 local units; the
    // quarter turn puts them on x.
    const auto local = r.screenToLocal(vec2(270, 480 + 25), nullptr);  // 50 units up
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 25, 1e-3f);
    EXPECT_NEAR(local->y, 0, 1e-3f);
    // The box reaches 50 local units from its pivot, which is 100 canvas units or 50 pixels, so 45
    // is inside and 55 outside.
    EXPECT_TRUE(r.containsScreenPoint(vec2(270, 480 + 45), nullptr));
    EXPECT_FALSE(r.containsScreenPoint(vec2(270, 480 + 55), nullptr));
    r.setLocalScale(vec3(0, 1, 1));
    // A zero x scale flattens the rectangle to a line, so no unique local point exists and the
    // result must be empty.
    EXPECT_FALSE(r.screenToLocal(vec2(270, 480), nullptr));
}

TEST_F(LayoutTest, ACameraCanvasFillsTheViewLikeAnOverlay) {
    gg::SceneObject& camObj = world.createObject("Camera");
    camObj.setPosition(vec3(3, 1, 2));
    camObj.setEulerAngles(vec3(10, 30, 0));
    auto& cam = camObj.addComponent<gg::testing::TestCamera>();

    gg::Canvas& overlay = canvas("Overlay");
    gg::Canvas& inCamera = canvas("InCamera");
    inCamera.renderMode = gg::CanvasRenderMode::ScreenCamera;
    inCamera.camera = &cam;
    inCamera.planeDistance = 10;
    setScreen(1081, 1920);
    gg::UiRect* corners[2];
    for (int i = 0; i < 2; ++i) {
        gg::Canvas& c = i ? inCamera : overlay;
        corners[i] =
            &element(c.object(), "Corner", vec2(1), vec2(1), vec2(1), vec2(200, 100), vec2(-20, -30));
    }
    ui().layout();
    const Rect expected = corners[0]->screenRect(nullptr);
    expectRect(corners[1]->screenRect(&cam), expected, 0.05f);
    const vec2 centre(expected.x + expected.width / 2, expected.y + expected.height / 2);
    const auto local = corners[1]->screenToLocal(centre);  // through the canvas's camera
    ASSERT_TRUE(local);
    // The pivot is the upper-right corner, so the centre of the 200 x 100 rectangle is (-100, -50)
    // from it, in UI units whatever the scale.
    EXPECT_NEAR(local->x, -100, 0.05f);
    EXPECT_NEAR(local->y, -50, 0.05f);
    EXPECT_NEAR(cam.worldToScreen(corners[1]->worldPosition()).z, 10, 1e-3f);  // on the plane

    // Hidden overlay: the hit reaches the camera canvas through its camera.
    overlay.object().setActive(false);
    auto hits = ui().hitsAt(centre);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].graphic->object(), &corners[1]->object());
    EXPECT_NEAR(hits[0].localPoint.x, -100, 0.05f);
}

TEST_F(LayoutTest, AWorldSpaceCanvasStaysWhereTheContentPutsIt) {
    gg::SceneObject& camObj = world.createObject("Camera");
    auto& cam = camObj.addComponent<gg::testing::TestCamera>();
    gg::Canvas& c = canvas("Sign");
    c.renderMode = gg::CanvasRenderMode::WorldSpace;
    c.object().setPosition(vec3(0, 0, -10));
    gg::UiRect& cr = *c.object().getComponent<gg::UiRect>();
    cr.sizeDelta = vec2(4, 2);
    // The anchors pin x to the left edge and stretch y, so sizeDelta (1, 0) gives a 1 x 2
    // rectangle. Its pivot, halfway up the left edge, lands 4 / 2 = 2 units left of the canvas
    // centre.
    gg::UiRect& left = element(c.object(), "Left", vec2(0), vec2(0, 1), vec2(0, 0.5f), vec2(1, 0));
    ui().layout();
    EXPECT_EQ(c.object().position(), vec3(0, 0, -10));
    EXPECT_EQ(c.size(), vec2(4, 2));
    EXPECT_EQ(left.size(), vec2(1, 2));
    EXPECT_EQ(left.worldPosition(), vec3(-2, 0, -10));
    // This point is 0.5 right of and 0.5 above Left's pivot; projected to pixels, it must come
    // back from the hit test as (0.5, 0.5).
    const vec2 onLeft(cam.worldToScreen(vec3(-1.5f, 0.5f, -10)));
    EXPECT_TRUE(ui().hitsAt(onLeft).empty());  // no camera to reach the plane
    c.camera = &cam;
    auto hits = ui().hitsAt(onLeft);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].localPoint.x, 0.5f, 1e-3f);
    EXPECT_NEAR(hits[0].localPoint.y, 0.5f, 1e-3f);
}

TEST_F(LayoutTest, TemplatesSetRectangleFieldsAndPlaceOnFirstShow) {
    struct Assets : gg::AssetSource {
        std::optional<std::string> readText(std::string_view path) override {
            // Only this path resolves. The template gives both a position and an anchoredPosition:
            // the latter decides x and y, while z stays 3.
            if (path != "UI/Layer") return std::nullopt;
            return R"({"name": "[UI]", "components": [{"type": "Canvas", "fields": {
                         "sortingOrder": 100, "renderMode": "ScreenOverlay", "matchWidthOrHeight": 1}}],
                       "children": [{"name": "Badge", "position": [999, 999, 3], "components": [
                         {"type": "UiRect", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                           "pivot": [1, 0], "sizeDelta": [120, 60], "anchoredPosition": [-10, 40]}},
                         {"type": "UiText", "fields": {"text": "金币", "fontSize": 40,
                           "alignment": "MiddleCenter", "color": "#FF0000"}}]}]})";
        }
        std::optional<std::vector<unsigned char>> readBytes(std::string_view,
                                                            const std::vector<std::string>&) override {
            return std::nullopt;
        }
    } assets;
    world.setAssets(&assets);
    // Matched by height, the scale is 960 / 1920 = 0.5, so the canvas still measures 1080 x 1920
    // units.
    setScreen(540, 960);
    gg::SceneObject& layer = world.instantiate("UI/Layer");
    // Laid out on demand before any frame: the UI root has its size, the badge its place.
    EXPECT_EQ(layer.getComponent<gg::UiRect>()->size(), vec2(1080, 1920));
    gg::UiRect& badge = *layer.findChild("Badge")->getComponent<gg::UiRect>();
    EXPECT_EQ(badge.anchoredPosition(), vec2(-10, 40));
    EXPECT_EQ(badge.object().localPosition(), vec3(540 - 10, -960 + 40, 3));
    frame();
    // In pixels the badge is 60 x 30, its right edge 5 in from 540 and its lower edge at 40 / 2 =
    // 20, so it starts at x = 475.
    expectRect(badge.screenRect(nullptr), {540 - 65, 20, 60, 30});
    EXPECT_EQ(layer.getComponent<gg::Canvas>()->sortingOrder, 100);
}

}  // namespace

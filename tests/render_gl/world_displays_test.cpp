// Real pixels of the displays beside plain meshes: particles, lines, 3D text, blend shapes and the
// blob shadow under a character.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/render/blend_shape_display.h"
#include "platform/render/camera.h"
#include "platform/render/line_display.h"
#include "platform/render/mesh_display.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_3d.h"
#include "render_fixture.h"

namespace gg::testing {
namespace {

// Draws one display at a time in front of a camera and judges it by the colours of the finished
// frame. Each test builds its objects in the fixture's world, calls frame() for a picture, then
// samples single points or counts pixels near a colour. Expected places come from perspective:
// half the view's height at distance d is d * 0.57735, and half its width is that times 0.5625.
// Tests that change a property call frame() again, since a picture already taken keeps its old
// pixels.
const Color kSky{0.1f, 0.1f, 0.3f, 0.0f};  // no sky gradient: one plain background

class WorldDisplays : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the lines below would still run.
        if (IsSkipped()) return;
        camera_ = &world_->createObject("Camera").addComponent<Camera>();
        camera_->clearColour = kSky;
    }
    // Scans the whole picture, so the background must stay further than the tolerance from the
    // colour counted. Smoothed edge pixels count only if they come within it.
    int countNear(const Texture& t, Rgba8 colour, int tolerance = 40) const {
        int n = 0;
        for (Rgba8 p : t.data()) n += near(p, colour, tolerance) ? 1 : 0;
        return n;
    }
    Camera* camera_ = nullptr;
};

TEST_F(WorldDisplays, ParticlesDrawAsCameraFacingSquaresInTheirColour) {
    SceneObject& o = world_->createObject("Fx");
    o.setPosition({0, 0, 5});
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    ps.playOnShow = false;
    // Zero speed and a ten second lifetime keep the particles in place and alive for both frames.
    ps.speed = {0, 0};
    ps.size = {1, 1};
    ps.lifetime = {10, 10};
    ps.startColours = {{1, 0, 0, 1}};
    ps.emit(5);
    const Texture t = frame();
    EXPECT_TRUE(near(pixelAt(t, 0.5f, 0.5f), {255, 0, 0, 255}, 10)) << str(pixelAt(t, 0.5f, 0.5f));
    // A square one unit across at 5 units: about 0.1 of the screen's height.
    EXPECT_FALSE(near(pixelAt(t, 0.5f, 0.6f), {255, 0, 0, 255}, 60));
    o.setActive(false);
    EXPECT_EQ(countNear(frame(), {255, 0, 0, 255}), 0) << "hidden with its object";
}

TEST_F(WorldDisplays, LineIsARibbonOfItsWidthThroughItsPoints) {
    LineDisplay& line = world_->createObject("Line").addComponent<LineDisplay>();
    const vec3 points[] = {{-1, 0, 5}, {0, 0, 5}, {1, 0, 5}};
    line.setPoints(points);
    line.width = 0.2f;
    line.colour = {0, 1, 0, 1};
    const Texture t = frame();
    EXPECT_TRUE(near(pixelAt(t, 0.5f, 0.5f), {0, 255, 0, 255}, 10));
    EXPECT_TRUE(near(pixelAt(t, 0.6f, 0.5f), {0, 255, 0, 255}, 10));
    // 0.03 of the height is 0.17 units here, beyond the ribbon's half width of 0.1. Across, the
    // last point at x = 1 falls at 0.5 + 0.5 * 1 / 1.62 = 0.81, short of the sample at 0.95.
    EXPECT_FALSE(near(pixelAt(t, 0.5f, 0.53f), {0, 255, 0, 255}, 60)) << "thinner than 0.2 units above";
    EXPECT_FALSE(near(pixelAt(t, 0.95f, 0.5f), {0, 255, 0, 255}, 60)) << "it ends at its last point";
}

TEST_F(WorldDisplays, TextInTheWorldShowsChineseGlyphsAroundItsObject) {
    SceneObject& o = world_->createObject("Label");
    o.setPosition({0, 0, 5});
    Text3D& text = o.addComponent<Text3D>();
    text.text = "第一关";
    text.size = 1;
    text.colour = {1, 1, 1, 1};
    const Texture t = frame();
    const int white = countNear(t, {255, 255, 255, 255}, 60);
    EXPECT_GT(white, 2000);
    // Centred: as much of it left of the middle as right of it.
    int left = 0;
    // Uses the same tolerance as the total above, otherwise the ratio would compare different sets
    // of pixels.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth / 2; ++x) left += near(t.pixel(x, y), {255, 255, 255, 255}, 60) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(left) / white, 0.5, 0.12);
}

// A label wider than the picture: with fitWidth it is drawn smaller, whole within that share of the
// width and still centred; without, it runs off both sides.
TEST_F(WorldDisplays, TextFittedToTheScreenStaysWithinItsShareOfTheWidth) {
    SceneObject& o = world_->createObject("Label");
    o.setPosition({0, 0, 4});
    Text3D& text = o.addComponent<Text3D>();
    text.text = "Meadow Dash Meadow Dash";
    text.size = 1;
    text.colour = {1, 1, 1, 1};
    // Finds the leftmost and rightmost columns holding a near-white pixel. With none it returns
    // {kWidth, -1}, first greater than last, which the ASSERT_LE below detects.
    auto columns = [&](const Texture& t) {
        int first = kWidth, last = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (near(t.pixel(x, y), {255, 255, 255, 255}, 60))
                    first = std::min(first, x), last = std::max(last, x);
        return std::pair{first, last};
    };
    const auto [wideFirst, wideLast] = columns(frame());
    EXPECT_GT(wideLast - wideFirst, kWidth * 0.95f) << "runs off both sides";
    struct Case {
        float fit;
        float distance;
    };
    // The third case halves the distance, which doubles the unfitted size on screen, yet must meet
    // the same bounds as the first.
    for (const Case c : {Case{0.9f, 4}, Case{0.5f, 4}, Case{0.9f, 2}}) {
        SCOPED_TRACE(std::to_string(c.fit) + " at " + std::to_string(c.distance));
        text.fitWidth = c.fit;
        o.setPosition({0, 0, c.distance});
        const auto [first, last] = columns(frame());
        ASSERT_LE(first, last) << "nothing drawn";
        // For a fit of 0.9 on 540 pixels the margin is 27: columns must lie within 25 to 515 and
        // span more than 413. The 2 pixels allow for rounding and smoothed edges.
        const float margin = (1 - c.fit) / 2 * kWidth;
        EXPECT_GE(first, margin - 2);
        EXPECT_LE(last, kWidth - margin + 2);
        EXPECT_GT(last - first, c.fit * kWidth * 0.85f) << "drawn at the share's width, not smaller";
    }
    // A label that fits already is drawn at its own size.
    text.text = "Dash";
    // The share is an upper limit, not a target: short text must not be enlarged to fill it. Hence
    // the exact comparison with a frame drawn with fitting off (0).
    text.fitWidth = 0.9f;
    o.setPosition({0, 0, 10});
    const auto [first, last] = columns(frame());
    text.fitWidth = 0;
    const auto [plainFirst, plainLast] = columns(frame());
    EXPECT_EQ(first, plainFirst);
    EXPECT_EQ(last, plainLast);
}

// An outline colour rings the glyphs; with alpha 0 there is none.
TEST_F(WorldDisplays, TextOutlineRingsTheGlyphsInItsColour) {
    SceneObject& o = world_->createObject("Label");
    o.setPosition({0, 0, 5});
    Text3D& text = o.addComponent<Text3D>();
    text.text = "Level";
    text.size = 1;
    text.colour = {1, 1, 1, 1};
    const int plainWhite = countNear(frame(), {255, 255, 255, 255}, 60);
    EXPECT_EQ(countNear(frame(), {255, 0, 0, 255}, 60), 0);
    text.outline = {1, 0, 0, 1};
    const Texture t = frame();
    EXPECT_GT(countNear(t, {255, 0, 0, 255}, 60), plainWhite / 4);
    // The glyphs stay on top, as large as without.
    EXPECT_NEAR(countNear(t, {255, 255, 255, 255}, 60), plainWhite, plainWhite * 0.1);
}

TEST_F(WorldDisplays, BlendShapeWeightMovesTheDrawnMesh) {
    auto quadMesh = std::make_shared<Mesh>();
    quadMesh->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    quadMesh->indices = {0, 1, 2, 0, 2, 3};
    // One offset per vertex, all equal, so the quad slides sideways without changing shape.
    quadMesh->blendShapes.push_back({"Aside", std::vector<vec3>(4, vec3(1.5f, 0, 0)), {}});
    SceneObject& o = world_->createObject("Carpet");
    o.setPosition({0, 0, 5});
    BlendShapeDisplay& d = o.addComponent<BlendShapeDisplay>();
    d.setMesh(quadMesh);
    d.shading = Shading::Unlit;
    d.doubleSided = true;
    d.colour = {1, 1, 0, 1};
    Texture t = frame();
    EXPECT_TRUE(near(pixelAt(t, 0.5f, 0.5f), {255, 255, 0, 255}, 6));
    // Weights run to 100 for the full offset. The quad then spans x from 1 to 2, which clears the
    // middle of the view.
    d.setWeight(0, 100);
    t = frame();
    EXPECT_FALSE(near(pixelAt(t, 0.5f, 0.5f), {255, 255, 0, 255}, 60)) << "moved off the middle";
    // 1.5 / 3.25 units of view width is 0.46, so the sample sits at 0.96 of the width, still on
    // the screen.
    EXPECT_TRUE(near(pixelAt(t, 0.5f + 1.5f / (2 * 5 * 0.57735f * 0.5625f), 0.5f), {255, 255, 0, 255}, 6))
        << "1.5 units to the right";
}

TEST_F(WorldDisplays, CharacterCastsABlobShadowOnTheGroundBelowIt) {
    camera_->object().setPosition({0, 10, 0});
    camera_->object().setEulerAngles({90, 0, 0});  // straight down
    MeshDisplay& ground = world_->createObject("Ground").addComponent<MeshDisplay>();
    ground.primitive = PrimitiveShape::Plane;
    ground.size = {20, 1, 20};
    ground.shading = Shading::Unlit;
    ground.doubleSided = true;
    SceneObject& runner = world_->createObject("Runner");
    runner.setTag("Player");
    runner.setPosition({0, 2, 0});
    MeshDisplay& body = runner.addComponent<MeshDisplay>();
    body.primitive = PrimitiveShape::Box;
    // Seen from 10 up, the half width of 0.05 at height 2 hides only 0.05 * 10 / 8 = 0.06 units of
    // ground, well short of the sample at 0.5.
    body.size = {0.1f, 0.1f, 2.0f};  // thin across x, so the ground beside it shows from above
    // World x 0.5 beside the runner, and 3 further out, in screen pixels from the middle.
    const float pixelsPerUnit = static_cast<float>(kWidth) / (2 * 10 * 0.57735f * 0.5625f);
    const int y = kHeight / 2;
    const int beside = kWidth / 2 + static_cast<int>(0.5f * pixelsPerUnit);
    const int far = kWidth / 2 + static_cast<int>(3.0f * pixelsPerUnit);
    Texture t = frame();
    EXPECT_TRUE(near(t.pixel(far, y), {255, 255, 255, 255}, 2)) << str(t.pixel(far, y));
    EXPECT_LT(t.pixel(beside, y).r, 215) << "in the shadow: " << str(t.pixel(beside, y));
    // Only the tag changes while the body stays drawn, which shows that the darkening comes from
    // the Player tag and not from the mesh.
    runner.setTag("Untagged");
    t = frame();
    EXPECT_TRUE(near(t.pixel(beside, y), {255, 255, 255, 255}, 2)) << "no character, no shadow";
}

}  // namespace
}  // namespace gg::testing

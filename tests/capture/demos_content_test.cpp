// The capture tools' demo content (the templates the Demos scene places): every field loads, the laser
// bounces between its walls, the mover follows its curve, the circles build from their picture, and the
// overlay's capture shows the tools' corner of the world.
#include <gtest/gtest.h>

#include "capture_fixture.h"
#include "game/capture/bezier.h"
#include "game/capture/circle_image.h"
#include "game/capture/render_capture_demo.h"
#include "platform/render/line_display.h"

using namespace gallop;

namespace {

using gg::testing::CaptureTest;

TEST_F(CaptureTest, DemoTemplatesLoadAndEachToolWorks) {
    loadScene(R"({"template": "Prefabs/CaptureToolsDemo"}, {"template": "Prefabs/CircleImageDemo"})");
    frames();
    EXPECT_EQ(comp<gg::LineDisplay>("CaptureToolsDemo/RayDemo/Laser").pointCount(), 6);  // five bounces

    onNextFrame([](gg::InputState& s) {
        s.pressButton(2);
        s.releaseButton(2);
    });
    frames();    // the click
    frames(61);  // the run starts at p0 in the first of these: 60 steps of 1/60 s later it is half way
    const auto& bezier = comp<gallop::Bezier>("CaptureToolsDemo/BezierDemo/Mover");
    EXPECT_LT(glm::distance(at("CaptureToolsDemo/BezierDemo/Mover").position(), bezier.GetBezierPos(0.5f)),
              0.05f);

    const auto& ring = comp<gallop::CircleImage>("CircleImageDemo/Ring");
    ASSERT_TRUE(ring.sprite());
    EXPECT_EQ(ring.sprite()->texture()->width(), 128);
    EXPECT_EQ(ring.innerVertices.size(), 40u);
    EXPECT_EQ(comp<gallop::CircleImage>("CircleImageDemo/PartDisc").outterVertices.size(), 30u);

    pressOverlay("Capture");
    frames(2);
    const auto& tex = comp<gallop::RenderCaptureDemo>("CaptureToolsDemo/CaptureDemo").tex;
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 256);
    EXPECT_FALSE(loggedError()) << log.texts(gg::LogLevel::Error)[0];
}

}  // namespace

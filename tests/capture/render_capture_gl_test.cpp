// The capture tools on the OpenGL renderer (offscreen, software GL): a render capture and the P key's
// screenshot hold the real pixels drawn. Skipped when the machine can make no GL context.
#include <gtest/gtest.h>

#include <cstdlib>

#include "capture_fixture.h"
#include "game/capture/render_capture_camera.h"
#include "platform/render/gl/gl_install.h"
#include "platform/runtime/offscreen_context.h"

namespace {

using gg::testing::CaptureTest;

// One context for the program, never deleted, so the GL driver stays loaded while tests run.
gg::OffscreenContext& sharedContext() {
    static gg::OffscreenContext* context = nullptr;
    static std::string failure;
    if (!context && failure.empty()) {
        try {
            context = new gg::OffscreenContext(CaptureTest::kScreenWidth, CaptureTest::kScreenHeight);
        } catch (const gg::GlUnavailable& e) {
            failure = e.what();
        }
    }
    if (!context) throw gg::GlUnavailable(failure);
    context->window().makeCurrent();
    return *context;
}

bool near(gg::Rgba8 a, gg::Rgba8 b) {
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}
std::string str(gg::Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class RenderCaptureGlTest : public CaptureTest {
protected:
    void SetUp() override {
        try {
            sharedContext();
        } catch (const gg::GlUnavailable& e) {
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
        }
        CaptureTest::SetUp();
        gg::installGlRenderer(world());
        // Clear colours a little short of opaque draw as plain colours (an opaque one draws the sky).
        loadScene(
            R"({"name": "Screen", "components": [{"type": "Camera", "fields": {"clearColour": [0, 1, 0, 0.99]}}]},
                     {"name": "CaptureCam", "active": false, "components": [
                       {"type": "Camera", "fields": {"clearColour": [0, 0, 1, 0.99]}},
                       {"type": "RenderCaptureCamera", "fields": {"rendercamera": {"ref": "CaptureCam"}, "size": [64, 48]}}]},
                     {"name": "Box", "position": [0, 0, 5], "components": [{"type": "MeshDisplay",
                       "fields": {"primitive": "Box", "colour": [1, 0, 0, 1], "shading": "Unlit"}}]},
                     {"name": "Shots", "components": [{"type": "TestScreenshot"}]})");
        frames();
    }
};

TEST_F(RenderCaptureGlTest, ACaptureReadsTheMultisampledTargetsRealPixels) {
    std::shared_ptr<gg::Texture> got;
    gg::RenderCaptureManager::Instance().Capture(comp<gg::RenderCaptureCamera>("CaptureCam"),
                                                 [&](auto& t, auto&) { got = t; });
    frames(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 64);
    EXPECT_EQ(got->height(), 48);
    EXPECT_EQ(comp<gg::RenderCaptureCamera>("CaptureCam").rendertex->samples(), 4);  // 8 asked
    EXPECT_TRUE(near(got->pixel(32, 24), {255, 0, 0, 255})) << str(got->pixel(32, 24));
    EXPECT_TRUE(near(got->pixel(1, 1), {0, 0, 255, 255})) << str(got->pixel(1, 1));
    EXPECT_FALSE(loggedError());
}

TEST_F(RenderCaptureGlTest, ThePKeysScreenshotIsTheDrawnScreen) {
    tapKey(gg::Key::P);
    frames();
    const auto folder = data / "Captures" / "GlitterGallop_Screenshot" / "120x200";
    const auto names = fileNames(folder);
    ASSERT_EQ(names.size(), 1u);
    gg::Texture shot;
    ASSERT_TRUE(shot.loadImage(gg::files::readAllBytes(folder / names[0])));
    EXPECT_EQ(shot.width(), 120);
    EXPECT_TRUE(near(shot.pixel(60, 100), {255, 0, 0, 255})) << str(shot.pixel(60, 100));
    EXPECT_TRUE(near(shot.pixel(2, 2), {0, 255, 0, 255})) << str(shot.pixel(2, 2));
}

}  // namespace

// Offscreen rendering for the render tests: a World with a GL render device on a hidden 540x960
// software-GL window. Tests skip with a message when this machine can make no GL context.
// One context serves the whole test program: made once, it stays until the process ends, so the GL
// driver is never unloaded while tests run (and its own allocations are never reported as leaks).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/media/texture.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/runtime/offscreen_context.h"

namespace gg::testing {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override;
    void TearDown() override;

    // Steps one frame and reads the whole screen back.
    Texture frame();
    Rgba8 pixelAt(const Texture& t, float fx, float fy) const;  // by fractions of the size

    std::unique_ptr<World> world_;
    GlRenderDevice* device_ = nullptr;  // owned by the World's render system
};

// The program's offscreen context, made current; throws GlUnavailable (every time) when none can be made.
OffscreenContext& sharedContext();

// Colours within `tolerance` per channel.
bool near(Rgba8 a, Rgba8 b, int tolerance = 6);
std::string str(Rgba8 c);

}  // namespace gg::testing

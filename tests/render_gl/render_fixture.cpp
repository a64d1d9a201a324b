/*
 * Shares one GL context between the render tests and gives a fixture test its own World drawing
 * into it. SetUp makes the context current before it installs the renderer, frame() steps that
 * World and reads the screen back, and pixelAt, near and str serve the checks on the result.
 */
#include "render_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "platform/render/gl/gl_install.h"
#include "platform/render/render_system.h"

namespace gg::testing {

OffscreenContext& sharedContext() {
    static OffscreenContext* context = nullptr;  // never deleted: see the header
    static std::string failure;
    // A failed attempt leaves its text in `failure`, so later calls throw that text again without
    // trying to create a window a second time.
    if (!context && failure.empty()) {
        try {
            context = new OffscreenContext(540, 960);
        } catch (const GlUnavailable& e) {
            failure = e.what();
        }
    }
    if (!context) throw GlUnavailable(failure);
    context->window().makeCurrent();
    return *context;
}

void RenderFixture::SetUp() {
    try {
        sharedContext();
    } catch (const GlUnavailable& e) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
    }
    world_ = std::make_unique<World>();
    world_->makeCurrent();
    world_->device().screenWidth = kWidth;
    world_->device().screenHeight = kHeight;
    device_ = &installGlRenderer(*world_, {});
}

void RenderFixture::TearDown() {
    world_.reset();  // the device goes with the World, while the context is still current
}

Texture RenderFixture::frame() {
    world_->step(1.0 / 60);
    Texture t(kWidth, kHeight);
    device_->readPixels(nullptr, 0, 0, kWidth, kHeight, t, 0, 0);
    return t;
}

Rgba8 RenderFixture::pixelAt(const Texture& t, float fx, float fy) const {
    // A fraction of 1 would land one past the last column, so it is clamped: 1.0 * 540 gives 540,
    // which becomes 539.
    const int x = std::min(static_cast<int>(fx * static_cast<float>(t.width())), t.width() - 1);
    const int y = std::min(static_cast<int>(fy * static_cast<float>(t.height())), t.height() - 1);
    return t.pixel(x, y);
}

bool near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string str(Rgba8 c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace gg::testing

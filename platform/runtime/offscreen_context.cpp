#include "platform/runtime/offscreen_context.h"

#include <cstdlib>

namespace gg {

OffscreenContext::OffscreenContext(int width, int height) {
    // The video driver is chosen when SDL's video starts, so this must come first.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.resizable = false;
    o.vsync = false;
    o.needsDisplay = false;
    window_ = std::make_unique<SdlGlWindow>(o);
}

OffscreenContext::~OffscreenContext() = default;

}  // namespace gg

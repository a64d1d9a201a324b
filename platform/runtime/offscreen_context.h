// Real rendering with no window: SDL's offscreen video driver with Mesa's software OpenGL (EGL) gives
// a current OpenGL 3.3 core context and a hidden window of the given size. Used by
// `--headless --render`, render tests and benchmarks.
#pragma once
#include <memory>

#include "platform/runtime/windowed_window.h"

namespace gg {

class OffscreenContext {
public:
    // Sets SDL_VIDEODRIVER=offscreen before SDL starts. Throws GlUnavailable when no context can be made.
    explicit OffscreenContext(int width = 540, int height = 960);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    SdlGlWindow& window() { return *window_; }

private:
    std::unique_ptr<SdlGlWindow> window_;
};

}  // namespace gg

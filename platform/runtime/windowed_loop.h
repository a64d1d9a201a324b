// The game in a window: an SDL2 window (portrait 540x960 unless told otherwise, resizable, F11 toggles
// fullscreen) with an OpenGL 3.3 core context, the GL renderer, the Dear ImGui overlay and the device
// input, stepped with the real clock at the World's target frame rate. Minimising pauses the game;
// closing the window or Escape ends it. The game's screen size is the window's drawable size.
#pragma once
#include <memory>

#include "platform/input/input_state.h"
#include "platform/runtime/engine_options.h"

namespace gg {

struct WindowedRunOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    int samples = 4;  // multisampling of the screen
};

// Runs until the window closes (or options.frames frames, when set), taking options.screenshots as
// the offscreen run does; returns the exit code. Without a display it prints one line naming the
// headless command and returns 1. The mouse, touches and keys are the input, unless `input` is given
// (the autoplay bot, say) or options.inputFile names a script: then that plays in the window.
int runWindowed(const EngineOptions& options, const WindowedRunOptions& window = {},
                std::unique_ptr<InputSource> input = nullptr);

}  // namespace gg

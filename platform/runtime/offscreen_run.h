// `--headless --render`: the headless run (fixed step, scripted input, the log on standard output)
// drawn for real offscreen at the game's screen size, with screenshots of chosen frames written as
// PNG files. The overlay draws with Dear ImGui, its clicks coming from the input script.
#pragma once
#include <memory>

#include "platform/input/input_state.h"
#include "platform/runtime/engine_options.h"

namespace gg {

// Frames count from 0 as in input scripts: a screenshot of frame F is the screen at the end of the
// F-th frame stepped. Without options.frames the run ends after the last screenshot (or at quit).
// Returns the exit code; without an OpenGL context it logs an error naming the cause and returns 1.
// The input is `input` when given (the autoplay bot), else the script of options.inputFile, if any.
int runOffscreen(const EngineOptions& options, std::unique_ptr<InputSource> input = nullptr);

}  // namespace gg

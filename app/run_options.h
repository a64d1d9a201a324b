// Checks of the options that set a run's clock and the files it writes (--dt, --screenshot, --record),
// made before anything starts, so a bad value is one clear error line and a non-zero exit.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/engine_options.h"

namespace gg::app {

// The longest fixed step a run takes: one second. Anything larger (or not a number) is no frame time.
constexpr double kMaxFixedStep = 1.0;

// The error text for a --dt that is not a finite step above 0 and at most kMaxFixedStep; empty when
// the step is sound.
std::string FixedStepProblem(double step);

// Parses each FRAME:FILE into options.screenshots, refusing a malformed entry, a frame the run never
// reaches (at or past --frames), a file that is not .png, a folder that does not exist, and a name the
// game keeps in its data folder. Returns the first problem; empty when all are sound.
std::string AddScreenshots(const std::vector<std::string>& entries, EngineOptions& options);

// The error text when --record names a file the game keeps in its data folder, or a folder that does
// not exist; empty when it can be written.
std::string RecordFileProblem(const EngineOptions& options);

// All of the above, in that order, with the screenshots added to `options`: the first problem, or empty.
std::string CheckRunOptions(const std::vector<std::string>& screenshots, EngineOptions& options);

}  // namespace gg::app

// The e2e runs plan their drags with the autoplay bot's planner, so tests and bot steer alike.
#pragma once
#include "game/autoplay/runner_level_data.h"
#include "game/autoplay/runner_planner.h"

namespace gg::testing {
using namespace gg::autoplay;
}  // namespace gg::testing

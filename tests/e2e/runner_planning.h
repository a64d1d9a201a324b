// The e2e runs plan their drags with the autoplay bot's planner, so tests and bot steer alike.
#pragma once
#include "game/autoplay/runner_level_data.h"
#include "game/autoplay/runner_planner.h"

using namespace gallop;

namespace gg::testing {
using namespace gallop::autoplay;
}  // namespace gg::testing

// The game's code lives in namespace gallop, the engine's in gg. Inside gallop the engine's names read
// unqualified, and a game name that happens to match an engine one wins; the engine never names the
// game. Every game file includes this header first.
#pragma once

namespace gg {}

namespace gallop {
using namespace gg;
}  // namespace gallop

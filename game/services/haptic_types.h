// The seven haptic types that game code asks the haptics service for, by number: four one-shot
// impacts and three waveforms (see AndroidTaptic for what each plays).
#pragma once
#include <cstdint>

#include "game/framework/game_namespace.h"

namespace gallop {

enum class HapticTypes : std::int32_t {
    Selection = 0,
    LightImpact = 1,
    MediumImpact = 2,
    HeavyImpact = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
};

}  // namespace gallop

// Which kind of sound player a SoundManagerBase is: the music player or the effect player.
#pragma once
#include <cstdint>

#include "game/framework/game_namespace.h"

namespace gallop {

enum class AudioType : int32_t { BGM = 0, SFX = 1 };

}  // namespace gallop

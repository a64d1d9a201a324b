// Something on the desktop that can rumble, such as a game controller; the desktop bridge plays the
// game's vibrations on it.
#pragma once
#include <cstdint>

namespace gg {

class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    // Rumbles for the duration at the strength (1..255), replacing whatever plays; stops by itself.
    virtual void play(std::int64_t durationMs, int amplitude) = 0;
    virtual void stop() = 0;
};

}  // namespace gg

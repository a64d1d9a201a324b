// Options shared by tweens and sequences: how their loops repeat and which clock drives them.
#pragma once

namespace gg {

enum class LoopKind {
    Restart,      // each loop replays from the start values
    Yoyo,         // back and forth: each loop undoes the one before
    Incremental,  // each loop adds the change once more (tweens only)
};

enum class TimeBase {
    Scaled,    // game time: stands still at time scale 0
    Unscaled,  // real time: goes on at time scale 0
};

inline constexpr int kEndless = -1;

}  // namespace gg

// The three time bases of a frame: scaled game time, unscaled real time and the frame count.
#pragma once
#include <cstdint>

#include "platform/core/time_dips.h"

namespace gg {

struct TimeState {
    float deltaTime = 0;          // real step x time scale x dip factor; exactly 0 while the scale is 0
    float unscaledDeltaTime = 0;  // real step
    float smoothDeltaTime = 0;    // a smoothed real step, for frame-rate displays
    double time = 0;              // sum of the scaled steps since start
    double unscaledTime = 0;      // sum of the real steps since start
    int64_t frameCount = 0;       // frames started so far; the first frame is 1
    float timeScale = 1;
    TimeDips dips;             // slow-motion moments, multiplied onto the time scale
    float dipFactor = 1;       // the dips' share of this frame's step; exactly 1 with no dip
    int targetFrameRate = -1;  // -1: as fast as the loop runs
    bool multiTouch = false;
};

}  // namespace gg

// Sampling a clip's keyframe tracks at a time: linear between keys, or holding each key in step mode.
#pragma once
#include "platform/anim/controller_data.h"

namespace gg {

// The track's value at `time` (clip seconds). Before the first key it holds the first value, after the
// last key the last one. Where two keys share a time, the later key wins from that time on.
vec3 sampleTrack(const ClipTrack& track, float time);

}  // namespace gg

#include "platform/anim/clip_sampler.h"

#include <algorithm>

namespace gg {

vec3 sampleTrack(const ClipTrack& track, float time) {
    const std::vector<Keyframe>& keys = track.keys;
    // The first key strictly after `time`; the key before it is the one in force.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Keyframe& before = *(after - 1);
    if (track.mode == KeyMode::Step) return before.value;
    float span = after->time - before.time;  // > 0: equal times never straddle `time`
    return lerp(before.value, after->value, (time - before.time) / span);
}

}  // namespace gg

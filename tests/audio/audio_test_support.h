// Shared pieces of the audio tests: clips of exact lengths, and the in-memory resource store.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/asset_source.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_synth.h"
#include "tests/support/memory_assets.h"

namespace gg::testing {

// At 1000 frames a second, lengths in quarters of a second are exact.
inline std::shared_ptr<AudioClip> toneClip(const std::string& name, double seconds, int channels = 1) {
    return std::make_shared<AudioClip>(synthesize(name, 1000, channels, seconds, [](double t, int) {
        return static_cast<float>(0.5 * (t - static_cast<int>(t)));
    }));
}

}  // namespace gg::testing

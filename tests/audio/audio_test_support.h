// Shared pieces of the audio tests: clips of exact lengths, and an in-memory resource store that holds
// text and byte assets.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/asset_source.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_synth.h"

namespace gg::testing {

// At 1000 frames a second, lengths in quarters of a second are exact.
inline std::shared_ptr<AudioClip> toneClip(const std::string& name, double seconds, int channels = 1) {
    return std::make_shared<AudioClip>(synthesize(name, 1000, channels, seconds, [](double t, int) {
        return static_cast<float>(0.5 * (t - static_cast<int>(t)));
    }));
}

class MemoryStore : public AssetSource {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<unsigned char>> bytes;
    std::optional<std::string> readText(std::string_view path) override {
        auto it = texts.find(std::string(path));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view path,
                                                        const std::vector<std::string>&) override {
        auto it = bytes.find(std::string(path));
        if (it == bytes.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace gg::testing

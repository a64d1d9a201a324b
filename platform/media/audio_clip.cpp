/*
 * Checks that decoded sound is consistent before a clip exists, and picks the WAV or Ogg reader
 * from a file's first four bytes. Both readers finish in this constructor, so its checks also
 * cover decoded clips.
 */
#include "platform/media/audio_clip.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/media/media_error.h"

namespace gg {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
    if (frequency_ <= 0)
        throw MediaError(name_ + ": frequency " + std::to_string(frequency_) + " Hz is not above 0");
    if (channels_ < 1 || channels_ > kMaxChannels) {
        throw MediaError(name_ + ": " + std::to_string(channels_) + " channels, expected 1.." +
                         std::to_string(kMaxChannels));
    }
    // The channel range is checked first, so this modulo cannot divide by zero; an empty sample
    // vector passes and gives a clip of 0 frames.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw MediaError(name_ + ": " + std::to_string(samples_.size()) +
                         " samples are not whole frames of " + std::to_string(channels_) + " channels");
    }
}

AudioClip AudioClip::fromBytes(std::string name, std::span<const unsigned char> bytes) {
    auto starts = [&](std::string_view magic) {
        // The size test keeps short input from being read past its end.
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (starts("RIFF")) return fromWav(std::move(name), bytes);
    if (starts("OggS")) return fromOgg(std::move(name), bytes);
    throw MediaError(name + ": neither a WAV file nor an Ogg stream (unknown signature)");
}

}  // namespace gg

// AudioClip: decoded sound in memory, as float samples interleaved by channel, the model that sound
// sources play and the audio backend mixes. Decodes WAV (integer PCM of 8, 16, 24 or 32 bits, float of
// 32 or 64 bits) and Ogg Vorbis; bytes that do not decode throw MediaError naming the clip.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace gg {

class AudioClip {
public:
    static constexpr int kMaxChannels = 8;

    // samples holds frames * channels values, frame by frame. Throws MediaError for a frequency not
    // above 0, a channel count outside 1..kMaxChannels, or a sample count that is not whole frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    std::span<const float> samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    float sample(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    // Seconds, frames / frequency.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / frequency_); }

    // A RIFF/WAVE file; its chunks may come in any order and unknown ones are skipped.
    static AudioClip fromWav(std::string name, std::span<const unsigned char> bytes);
    // An Ogg Vorbis stream.
    static AudioClip fromOgg(std::string name, std::span<const unsigned char> bytes);
    // Either of the two, told apart by the file's signature (for assets stored without extension).
    static AudioClip fromBytes(std::string name, std::span<const unsigned char> bytes);

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace gg

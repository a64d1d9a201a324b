// AudioClip: a sound in memory, the model that sound sources play and the audio backend mixes. Its
// samples are interleaved by channel and kept in the form they come in: floats (synthesised sounds,
// Ogg Vorbis, float and 8/24/32-bit WAV), or the 16-bit integers of a 16-bit PCM WAV file, which the
// mixer reads as value / 32768 (what a float copy would hold, at half the memory and no conversion).
// A clip opened from an asset file knows its length from the file's header and reads its samples
// only when an output that mixes first asks for them, so a run without a speaker never reads them.
// Bytes that do not decode throw MediaError naming the clip.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gg {

class AssetFile;

class AudioClip {
public:
    static constexpr int kMaxChannels = 8;

    // The samples in one of two forms: floats, or 16-bit integers (the other vector is empty).
    struct Samples {
        std::vector<float> floats;
        std::vector<std::int16_t> pcm16;
        std::size_t size() const { return pcm16.empty() ? floats.size() : pcm16.size(); }
    };
    // Read-only access to loaded samples, cheap to copy (the mixer keeps one per voice).
    struct SampleView {
        const float* floats = nullptr;
        const std::int16_t* pcm16 = nullptr;
        float at(std::size_t i) const { return pcm16 ? pcm16[i] / 32768.0f : floats[i]; }
    };
    // Reads deferred samples; must give frames * channels of them, or throw.
    using SampleReader = std::function<Samples()>;

    // samples holds frames * channels values, frame by frame. Throws MediaError for a frequency not
    // above 0, a channel count outside 1..kMaxChannels, or a sample count that is not whole frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    // The same from 16-bit integer samples, kept as they are.
    static AudioClip fromPcm16(std::string name, int frequency, int channels,
                               std::vector<std::int16_t> samples);
    // A clip of `frames` frames whose samples `read` gives when they are first needed.
    static AudioClip deferred(std::string name, int frequency, int channels, std::size_t frames,
                              SampleReader read);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    // Seconds, frames / frequency.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }

    // Reads deferred samples now, once (later calls return at once; safe from several threads). A read
    // that fails leaves the clip silent for its whole length, with a warning naming the clip.
    void loadSamples() const;
    bool samplesLoaded() const;
    // The samples (loaded first when deferred).
    SampleView view() const;
    float sample(std::size_t frame, int channel) const { return view().at(frame * channels_ + channel); }
    // Every sample as a float, frame by frame (a copy).
    std::vector<float> floatSamples() const;

    // The same samples (shared, not copied) played at another rate: a higher or lower sound. Throws
    // MediaError for a frequency not above 0.
    AudioClip withFrequency(int frequency) const;

    // A RIFF/WAVE file; its chunks may come in any order and unknown ones are skipped.
    static AudioClip fromWav(std::string name, std::span<const unsigned char> bytes);
    // An Ogg Vorbis stream.
    static AudioClip fromOgg(std::string name, std::span<const unsigned char> bytes);
    // Either of the two, told apart by the file's signature (for assets stored without extension).
    static AudioClip fromBytes(std::string name, std::span<const unsigned char> bytes);
    // As fromBytes, from an asset file read in parts: an integer PCM WAV file is checked whole from its
    // header now (every frame of it is then a valid sample) and its samples are read when first
    // needed; other files are read and decoded now.
    static AudioClip open(std::string name, std::shared_ptr<const AssetFile> file);

private:
    struct Body;
    AudioClip(std::string name, int frequency, int channels, std::size_t frames, std::shared_ptr<Body> body);
    void check(std::size_t sampleCount) const;

    std::string name_;
    int frequency_;
    int channels_;
    std::size_t frames_ = 0;
    std::shared_ptr<Body> body_;  // shared by the clips made with withFrequency
};

}  // namespace gg

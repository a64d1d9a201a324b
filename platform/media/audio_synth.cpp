/*
 * Builds audio clips by computing their samples, either from a caller's function of time or from a
 * list of tones. Both routes validate their input first, fill a float buffer and move it, with the
 * name, into the clip. The tone route carries two pieces of running state from sample to sample,
 * the oscillator phase and the noise register, and neither is reset between tones.
 */
#include "platform/media/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/media_error.h"

namespace gg {
namespace {

constexpr double kFadeSeconds = 0.005;

// Expects a phase in 0..1, as a fraction of one cycle. Triangle starts at its peak: phase 0 gives
// 1, 0.5 gives -1. Noise ignores the phase and advances the caller's register instead, which must
// not be 0, because xorshift maps 0 to 0 forever.
float waveAt(Waveform wave, double phase, std::uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Noise:
            // xorshift32: the same clip every run.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise / 2147483648.0 - 1.0);
        case Waveform::Silence:
            break;
    }
    return 0.0f;
}

void checkRate(const std::string& name, int frequency) {
    if (frequency <= 0)
        throw MediaError(name + ": frequency " + std::to_string(frequency) + " Hz is not above 0");
}

}  // namespace

AudioClip synthesize(std::string name, int frequency, int channels, double seconds,
                     const std::function<float(double time, int channel)>& signal) {
    checkRate(name, frequency);
    // Negated so that a NaN length is refused too.
    if (!(seconds >= 0) || seconds > 3600) {
        throw MediaError(name + ": length " + std::to_string(seconds) + " s is outside 0..3600");
    }
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        throw MediaError(name + ": " + std::to_string(channels) + " channels, expected 1.." +
                         std::to_string(AudioClip::kMaxChannels));
    }
    const auto frames = static_cast<std::size_t>(std::llround(seconds * frequency));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        // Computed from the frame index rather than summed, so rounding errors do not build up
        // over a long clip.
        const double t = static_cast<double>(f) / frequency;
        // Samples are interleaved: in stereo, frame 3 fills indices 6 and 7.
        for (int c = 0; c < channels; ++c) samples[f * channels + c] = signal(t, c);
    }
    return AudioClip(std::move(name), frequency, channels, std::move(samples));
}

AudioClip synthesizeTones(std::string name, int frequency, std::span<const ToneSegment> tones) {
    checkRate(name, frequency);
    std::vector<float> samples;
    double phase = 0;
    std::uint32_t noise = 0x9E3779B9u;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const ToneSegment& tone = tones[i];
        if (!(tone.seconds >= 0) || tone.seconds > 3600 || !std::isfinite(tone.startHz) ||
            !std::isfinite(tone.endHz) || !std::isfinite(tone.volume)) {
            throw MediaError(name + ": tone " + std::to_string(i) +
                             " has a length outside 0..3600 s or a value that is not a number");
        }
        const auto frames = static_cast<std::size_t>(std::llround(tone.seconds * frequency));
        // At 44100 Hz the fade is 220.5 frames, but a tone of 100 frames gets 25.
        const double fade = std::min(kFadeSeconds * frequency, frames / 4.0);
        for (std::size_t f = 0; f < frames; ++f) {
            // Reaches 1 on the last frame: five frames from 440 to 880 Hz use 440, 550, 660, 770
            // and 880. A single frame stays at startHz, which avoids dividing by 0.
            const double along = frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0;
            const double hz = tone.startHz + (tone.endHz - tone.startHz) * along;
            double envelope = 1.0;
            if (fade > 0) envelope = std::min({1.0, (f + 0.5) / fade, (frames - f - 0.5) / fade});
            samples.push_back(static_cast<float>(tone.volume * envelope) * waveAt(tone.wave, phase, noise));
            phase += hz / frequency;
            // Taking the floor also wraps a negative pitch: -0.25 becomes 0.75.
            phase -= std::floor(phase);
        }
    }
    return AudioClip(std::move(name), frequency, 1, std::move(samples));
}

}  // namespace gg

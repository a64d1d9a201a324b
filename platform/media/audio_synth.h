// A small synthesiser for tools and tests: clips from a function of time or from a list of tones, so
// that effect sounds can be generated as data instead of recorded. Output is deterministic.
#pragma once
#include <functional>
#include <span>
#include <string>

#include "platform/media/audio_clip.h"

namespace gg {

enum class Waveform { Sine, Square, Triangle, Saw, Noise, Silence };

// One tone: a waveform whose pitch glides linearly from startHz to endHz over its length. Each tone
// fades in and out over its first and last 5 ms (at most a quarter of it) so joins do not click.
struct ToneSegment {
    Waveform wave = Waveform::Sine;
    float seconds = 0.1f;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float volume = 0.5f;
};

// round(seconds * frequency) frames; each sample is signal(time of the frame in seconds, channel).
AudioClip synthesize(std::string name, int frequency, int channels, double seconds,
                     const std::function<float(double time, int channel)>& signal);

// A mono clip of the tones one after another; the phase runs on across tones.
AudioClip synthesizeTones(std::string name, int frequency, std::span<const ToneSegment> tones);

}  // namespace gg

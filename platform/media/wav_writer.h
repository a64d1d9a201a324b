// Writes an audio clip as a WAV file: what tools use to store generated sounds as assets.
#pragma once
#include <vector>

#include "platform/media/audio_clip.h"

namespace gg {

enum class WavSampleFormat { Pcm8, Pcm16, Pcm24, Pcm32, Float32 };

// Integer formats clamp samples to -1..1 and scale by 2^(bits-1), so a value that is a multiple of
// 1/2^(bits-1) reads back exactly (1.0 itself becomes the largest step below it).
std::vector<unsigned char> encodeWav(const AudioClip& clip, WavSampleFormat format = WavSampleFormat::Pcm16);

}  // namespace gg

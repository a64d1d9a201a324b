/*
 * Builds the whole WAV in memory: a 44-byte header, then the samples in the clip's order. The data
 * size is worked out first because the header's size fields precede the samples. Integer formats
 * pass through the quantiser, while float samples keep their exact bits.
 */
#include "platform/media/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/media/media_error.h"

namespace gg {
namespace {

// Lowest byte first, dropping bits above `bytes`: 0x0102 in two bytes becomes 02 01.
void put(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void putText(std::vector<unsigned char>& out, const char* four) {
    out.insert(out.end(), four, four + 4);
}

// NaN becomes silence, since clamp would let it through. The final clamp catches +1.0: at 16 bits
// it scales to 32768 and is held at 32767.
std::int64_t quantise(float v, int bits) {
    const double scale = std::ldexp(1.0, bits - 1);
    const double clamped = std::isnan(v) ? 0.0 : std::clamp(static_cast<double>(v), -1.0, 1.0);
    return std::clamp<std::int64_t>(std::llround(clamped * scale), static_cast<std::int64_t>(-scale),
                                    static_cast<std::int64_t>(scale) - 1);
}

}  // namespace

std::vector<unsigned char> encodeWav(const AudioClip& clip, WavSampleFormat format) {
    const bool isFloat = format == WavSampleFormat::Float32;
    const int bits = format == WavSampleFormat::Pcm8    ? 8
                     : format == WavSampleFormat::Pcm16 ? 16
                     : format == WavSampleFormat::Pcm24 ? 24
                                                        : 32;
    const int sampleBytes = bits / 8;
    const std::uint64_t dataBytes =
        clip.frames() * static_cast<std::uint64_t>(clip.channels()) * static_cast<std::uint64_t>(sampleBytes);
    // The 64 spare bytes keep the RIFF size below, header and pad included, within 32 bits.
    if (dataBytes > 0xFFFFFFFFull - 64) throw MediaError(clip.name() + ": too long for a WAV file");

    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes + 1);
    putText(out, "RIFF");
    // Counts the pad byte, which the data chunk's own size leaves out: 3 data bytes give 40 here
    // and 3 there.
    put(out, static_cast<std::uint32_t>(36 + dataBytes + (dataBytes & 1)), 4);
    putText(out, "WAVE");
    putText(out, "fmt ");
    put(out, 16, 4);
    put(out, isFloat ? 3 : 1, 2);
    put(out, static_cast<std::uint32_t>(clip.channels()), 2);
    put(out, static_cast<std::uint32_t>(clip.frequency()), 4);
    put(out, static_cast<std::uint32_t>(clip.frequency() * clip.channels() * sampleBytes), 4);
    put(out, static_cast<std::uint32_t>(clip.channels() * sampleBytes), 2);
    put(out, static_cast<std::uint32_t>(bits), 2);
    putText(out, "data");
    put(out, static_cast<std::uint32_t>(dataBytes), 4);
    for (float v : clip.floatSamples()) {
        if (isFloat) {
            std::uint32_t raw;
            std::memcpy(&raw, &v, 4);
            put(out, raw, 4);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned, so silence is 128.
            put(out, static_cast<std::uint32_t>(quantise(v, 8) + 128), 1);
        } else {
            // Negative values wrap to two's complement and put keeps the low bytes: -1 at 24 bits
            // is FF FF FF.
            put(out, static_cast<std::uint32_t>(quantise(v, bits)), sampleBytes);
        }
    }
    if (dataBytes & 1) out.push_back(0);
    return out;
}

}  // namespace gg

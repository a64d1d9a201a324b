// The WAV reader. RIFF is a few dozen lines of chunk walking, so it is written here rather than
// pulling in a sound-file library; the decoder in stb has no WAV support.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/media/audio_clip.h"
#include "platform/media/media_error.h"

namespace gg {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The part of the extensible sub-format GUID that follows its leading format tag.
constexpr unsigned char kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string chunkName(const unsigned char* p) {
    std::string name;
    for (int i = 0; i < 4; ++i) name += (p[i] >= 0x20 && p[i] < 0x7F) ? static_cast<char>(p[i]) : '?';
    return "'" + name + "'";
}

struct Chunk {
    std::size_t offset;  // of the chunk header in the file
    std::span<const unsigned char> body;
};

struct Format {
    bool isFloat;
    int channels;
    int frequency;
    int bits;
};

class WavReader {
public:
    WavReader(const std::string& name, std::span<const unsigned char> bytes) : name_(name), bytes_(bytes) {}

    AudioClip read() {
        findChunks();
        if (!fmt_) fail("WAV has no fmt chunk");
        if (!data_) fail("WAV has no data chunk");
        Format format = parseFormat();
        return AudioClip(name_, format.frequency, format.channels, convert(format));
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw MediaError(name_ + ": " + what); }

    void findChunks() {
        if (bytes_.size() < 12 || std::memcmp(bytes_.data(), "RIFF", 4) != 0 ||
            std::memcmp(bytes_.data() + 8, "WAVE", 4) != 0) {
            fail("not a WAV file (no RIFF/WAVE header)");
        }
        // Streaming writers leave the RIFF size unset or too large; the chunks themselves must be whole.
        const std::size_t end = std::min<std::size_t>(bytes_.size(), std::size_t{8} + u32(bytes_.data() + 4));
        std::size_t pos = 12;
        // A RIFF size that ends before the first chunk leaves nothing to read (and must not wrap).
        while (pos + 8 <= end) {
            const unsigned char* header = bytes_.data() + pos;
            const std::size_t size = u32(header + 4);
            const std::size_t left = end - pos - 8;
            if (size > left) {
                fail("WAV chunk " + chunkName(header) + " at byte " + std::to_string(pos) + " declares " +
                     std::to_string(size) + " bytes but only " + std::to_string(left) + " follow");
            }
            Chunk chunk{pos, bytes_.subspan(pos + 8, size)};
            if (std::memcmp(header, "fmt ", 4) == 0 && !fmt_) fmt_ = chunk;
            if (std::memcmp(header, "data", 4) == 0 && !data_) data_ = chunk;
            pos += 8 + size + (size & 1);  // chunks are padded to an even size
            if (pos > end) break;
        }
    }

    Format parseFormat() const {
        const auto body = fmt_->body;
        const std::string where = " (fmt chunk at byte " + std::to_string(fmt_->offset) + ")";
        if (body.size() < 16)
            fail("WAV fmt chunk is " + std::to_string(body.size()) + " bytes, needs 16" + where);
        std::uint16_t tag = u16(body.data());
        if (tag == kFormatExtensible) {
            if (body.size() < 40 ||
                std::memcmp(body.data() + 26, kSubformatTail, sizeof kSubformatTail) != 0) {
                fail("WAV extensible format has no PCM or float sub-format" + where);
            }
            tag = u16(body.data() + 24);
        }
        if (tag != kFormatPcm && tag != kFormatFloat) {
            fail("WAV sample format " + std::to_string(tag) +
                 " is not supported, only PCM (1) and float (3)" + where);
        }
        Format f{tag == kFormatFloat, u16(body.data() + 2), static_cast<int>(u32(body.data() + 4)),
                 u16(body.data() + 14)};
        const std::uint16_t blockAlign = u16(body.data() + 12);
        if (f.channels < 1 || f.channels > AudioClip::kMaxChannels) {
            fail("WAV has " + std::to_string(f.channels) + " channels, expected 1.." +
                 std::to_string(AudioClip::kMaxChannels) + where);
        }
        if (f.frequency <= 0)
            fail("WAV sample rate " + std::to_string(u32(body.data() + 4)) + " is unusable" + where);
        const bool bitsOk = f.isFloat ? (f.bits == 32 || f.bits == 64)
                                      : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
        if (!bitsOk) {
            fail(std::string("WAV ") + (f.isFloat ? "float" : "PCM") + " with " + std::to_string(f.bits) +
                 " bits per sample is not supported" + where);
        }
        const int frameBytes = f.channels * f.bits / 8;
        if (blockAlign != frameBytes) {
            fail("WAV block align is " + std::to_string(blockAlign) + ", expected " +
                 std::to_string(frameBytes) + " for " + std::to_string(f.channels) + " channels of " +
                 std::to_string(f.bits) + " bits" + where);
        }
        if (data_->body.size() % static_cast<std::size_t>(frameBytes) != 0) {
            fail("WAV data chunk at byte " + std::to_string(data_->offset) + " holds " +
                 std::to_string(data_->body.size()) + " bytes, not whole frames of " +
                 std::to_string(frameBytes) + " bytes");
        }
        return f;
    }

    std::vector<float> convert(const Format& f) const {
        const auto data = data_->body;
        const std::size_t step = static_cast<std::size_t>(f.bits / 8);
        std::vector<float> out(data.size() / step);
        const unsigned char* p = data.data();
        for (std::size_t i = 0; i < out.size(); ++i, p += step) {
            if (f.isFloat) {
                double v;
                if (f.bits == 32) {
                    float x;
                    std::uint32_t raw = u32(p);
                    std::memcpy(&x, &raw, 4);
                    v = x;
                } else {
                    std::uint64_t raw = static_cast<std::uint64_t>(u32(p + 4)) << 32 | u32(p);
                    std::memcpy(&v, &raw, 8);
                }
                // One NaN would silence everything it is mixed with.
                if (!std::isfinite(v)) {
                    fail("WAV float sample " + std::to_string(i) + " in the data chunk at byte " +
                         std::to_string(data_->offset) + " is not a finite number");
                }
                out[i] = static_cast<float>(v);
                continue;
            }
            switch (f.bits) {
                case 8:
                    out[i] = (static_cast<int>(p[0]) - 128) / 128.0f;
                    break;
                case 16:
                    out[i] = static_cast<std::int16_t>(u16(p)) / 32768.0f;
                    break;
                case 24: {
                    std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                               static_cast<std::uint32_t>(p[1]) << 16 |
                                                               static_cast<std::uint32_t>(p[2]) << 24) >>
                                     8;
                    out[i] = static_cast<float>(v / 8388608.0);
                    break;
                }
                default:
                    out[i] = static_cast<float>(static_cast<std::int32_t>(u32(p)) / 2147483648.0);
                    break;
            }
        }
        return out;
    }

    const std::string& name_;
    std::span<const unsigned char> bytes_;
    std::optional<Chunk> fmt_;
    std::optional<Chunk> data_;
};

}  // namespace

AudioClip AudioClip::fromWav(std::string name, std::span<const unsigned char> bytes) {
    return WavReader(name, bytes).read();
}

}  // namespace gg

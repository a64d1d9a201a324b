// The WAV reader. RIFF is a few dozen lines of chunk walking, so it is written here rather than
// pulling in a sound-file library; the decoder in stb has no WAV support.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/asset_source.h"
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
// Bytes are assembled one by one as little-endian, so host byte order and alignment do not matter;
// the casts keep the shifts out of signed arithmetic.
std::uint32_t u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A damaged file can hold any bytes here, so unprintable ones become '?' to keep the error text
// readable.
std::string chunkName(const unsigned char* p) {
    std::string name;
    for (int i = 0; i < 4; ++i) name += (p[i] >= 0x20 && p[i] < 0x7F) ? static_cast<char>(p[i]) : '?';
    return "'" + name + "'";
}

struct Format {
    bool isFloat;
    int channels;
    int frequency;
    int bits;
};

// Where the samples lie in the file, and what they are.
struct Layout {
    Format format;
    std::size_t dataOffset;  // of the data chunk's header
    std::size_t dataBytes;
    bool integer() const { return !format.isFloat; }
    std::size_t samples() const { return dataBytes / static_cast<std::size_t>(format.bits / 8); }
    std::size_t frames() const { return samples() / static_cast<std::size_t>(format.channels); }
};

// Finds and checks the chunks of a WAV file: everything but the samples themselves. The file is the
// whole of it in memory, or an asset file read a window at a time (a sound's header is in its first
// window; the samples are not read here).
class WavLayoutReader {
public:
    WavLayoutReader(const std::string& name, std::span<const unsigned char> bytes)
        : name_(name), size_(bytes.size()), memory_(bytes) {}
    WavLayoutReader(const std::string& name, const AssetFile& file)
        : name_(name), size_(file.size()), file_(&file) {}

    Layout read() {
        findChunks();
        if (!fmt_) fail("WAV has no fmt chunk");
        if (!data_) fail("WAV has no data chunk");
        return Layout{parseFormat(), data_->offset, data_->size};
    }

private:
    struct Chunk {
        std::size_t offset;  // of the chunk header in the file
        std::size_t size;    // of its body
    };
    static constexpr std::size_t kWindow = 4096;
    static constexpr std::size_t kFormatBytes = 40;  // the most of a fmt chunk that is read

    [[noreturn]] void fail(const std::string& what) const { throw MediaError(name_ + ": " + what); }

    // `count` bytes at `offset`, which the caller has checked lie in the file.
    const unsigned char* at(std::size_t offset, std::size_t count) {
        if (!file_) return memory_.data() + offset;
        if (offset < windowAt_ || offset + count > windowAt_ + window_.size()) {
            windowAt_ = offset;
            window_ = file_->read(offset, std::min(std::max(count, kWindow), size_ - offset));
        }
        return window_.data() + (offset - windowAt_);
    }

    void findChunks() {
        const unsigned char* head = size_ >= 12 ? at(0, 12) : nullptr;
        if (!head || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
            fail("not a WAV file (no RIFF/WAVE header)");
        // Streaming writers leave the RIFF size unset or too large; the chunks themselves must be whole.
        const std::size_t end = std::min<std::size_t>(size_, std::size_t{8} + u32(head + 4));
        std::size_t pos = 12;
        // A RIFF size that ends before the first chunk leaves nothing to read (and must not wrap).
        while (pos + 8 <= end) {
            const unsigned char* header = at(pos, 8);
            const std::size_t size = u32(header + 4);
            const std::size_t left = end - pos - 8;
            if (size > left) {
                fail("WAV chunk " + chunkName(header) + " at byte " + std::to_string(pos) + " declares " +
                     std::to_string(size) + " bytes but only " + std::to_string(left) + " follow");
            }
            const Chunk chunk{pos, size};
            if (std::memcmp(header, "fmt ", 4) == 0 && !fmt_) {
                fmt_ = chunk;
                const std::size_t n = std::min(size, kFormatBytes);
                const unsigned char* body = at(pos + 8, n);
                fmtHead_.assign(body, body + n);
            }
            if (std::memcmp(header, "data", 4) == 0 && !data_) data_ = chunk;
            pos += 8 + size + (size & 1);  // chunks are padded to an even size
            if (pos > end) break;
        }
    }

    Format parseFormat() const {
        const unsigned char* body = fmtHead_.data();
        const std::size_t bodySize = fmt_->size;
        const std::string where = " (fmt chunk at byte " + std::to_string(fmt_->offset) + ")";
        if (bodySize < 16) fail("WAV fmt chunk is " + std::to_string(bodySize) + " bytes, needs 16" + where);
        std::uint16_t tag = u16(body);
        if (tag == kFormatExtensible) {
            if (bodySize < 40 || std::memcmp(body + 26, kSubformatTail, sizeof kSubformatTail) != 0)
                fail("WAV extensible format has no PCM or float sub-format" + where);
            tag = u16(body + 24);
        }
        if (tag != kFormatPcm && tag != kFormatFloat) {
            fail("WAV sample format " + std::to_string(tag) +
                 " is not supported, only PCM (1) and float (3)" + where);
        }
        Format f{tag == kFormatFloat, u16(body + 2), static_cast<int>(u32(body + 4)), u16(body + 14)};
        const std::uint16_t blockAlign = u16(body + 12);
        if (f.channels < 1 || f.channels > AudioClip::kMaxChannels) {
            fail("WAV has " + std::to_string(f.channels) + " channels, expected 1.." +
                 std::to_string(AudioClip::kMaxChannels) + where);
        }
        if (f.frequency <= 0)
            fail("WAV sample rate " + std::to_string(u32(body + 4)) + " is unusable" + where);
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
        if (data_->size % static_cast<std::size_t>(frameBytes) != 0) {
            fail("WAV data chunk at byte " + std::to_string(data_->offset) + " holds " +
                 std::to_string(data_->size) + " bytes, not whole frames of " + std::to_string(frameBytes) +
                 " bytes");
        }
        return f;
    }

    const std::string& name_;
    std::size_t size_;
    std::span<const unsigned char> memory_;
    const AssetFile* file_ = nullptr;
    std::vector<unsigned char> window_;
    std::size_t windowAt_ = 0;
    std::optional<Chunk> fmt_;
    std::optional<Chunk> data_;
    std::vector<unsigned char> fmtHead_;
};

// The samples of the data chunk's body: 16-bit PCM kept as it is, the other formats as floats.
AudioClip::Samples decode(const std::string& name, const Layout& layout,
                          std::span<const unsigned char> data) {
    const Format& f = layout.format;
    const std::size_t step = static_cast<std::size_t>(f.bits / 8);
    const std::size_t count = data.size() / step;
    AudioClip::Samples out;
    const unsigned char* p = data.data();
    if (!f.isFloat && f.bits == 16) {
        out.pcm16.resize(count);
        if constexpr (std::endian::native == std::endian::little) {
            if (count > 0) std::memcpy(out.pcm16.data(), p, count * 2);
        } else {
            for (std::size_t i = 0; i < count; ++i) out.pcm16[i] = static_cast<std::int16_t>(u16(p + 2 * i));
        }
        return out;
    }
    out.floats.resize(count);
    float* o = out.floats.data();
    if (f.isFloat) {
        for (std::size_t i = 0; i < count; ++i, p += step) {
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
                throw MediaError(name + ": WAV float sample " + std::to_string(i) +
                                 " in the data chunk at byte " + std::to_string(layout.dataOffset) +
                                 " is not a finite number");
            }
            o[i] = static_cast<float>(v);
        }
        return out;
    }
    switch (f.bits) {
        case 8:
            for (std::size_t i = 0; i < count; ++i) o[i] = (static_cast<int>(p[i]) - 128) / 128.0f;
            break;
        case 24:
            for (std::size_t i = 0; i < count; ++i, p += 3) {
                const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                                 static_cast<std::uint32_t>(p[1]) << 16 |
                                                                 static_cast<std::uint32_t>(p[2]) << 24) >>
                                       8;
                o[i] = static_cast<float>(v / 8388608.0);
            }
            break;
        default:
            for (std::size_t i = 0; i < count; ++i, p += 4)
                o[i] = static_cast<float>(static_cast<std::int32_t>(u32(p)) / 2147483648.0);
            break;
    }
    return out;
}

AudioClip makeClip(std::string name, const Layout& layout, AudioClip::Samples samples) {
    if (!samples.pcm16.empty() || (layout.format.bits == 16 && !layout.format.isFloat))
        return AudioClip::fromPcm16(std::move(name), layout.format.frequency, layout.format.channels,
                                    std::move(samples.pcm16));
    return AudioClip(std::move(name), layout.format.frequency, layout.format.channels,
                     std::move(samples.floats));
}

}  // namespace

AudioClip AudioClip::fromWav(std::string name, std::span<const unsigned char> bytes) {
    const Layout layout = WavLayoutReader(name, bytes).read();
    Samples samples = decode(name, layout, bytes.subspan(layout.dataOffset + 8, layout.dataBytes));
    return makeClip(std::move(name), layout, std::move(samples));
}

AudioClip AudioClip::open(std::string name, std::shared_ptr<const AssetFile> file) {
    const std::vector<unsigned char> head = file->read(0, std::min<std::size_t>(file->size(), 4));
    auto starts = [&](std::string_view magic) {
        return head.size() == magic.size() && std::equal(magic.begin(), magic.end(), head.begin());
    };
    if (!starts("RIFF")) return fromBytes(std::move(name), file->read(0, file->size()));
    const Layout layout = WavLayoutReader(name, *file).read();
    auto readData = [name, layout, file] {
        return decode(name, layout, file->read(layout.dataOffset + 8, layout.dataBytes));
    };
    // Integer samples are all valid: nothing in them can fail later. Floats are checked now.
    if (!layout.integer()) return makeClip(std::move(name), layout, readData());
    return deferred(std::move(name), layout.format.frequency, layout.format.channels, layout.frames(),
                    std::move(readData));
}

}  // namespace gg

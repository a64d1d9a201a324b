// The Ogg Vorbis reader, on stb_vorbis (the library ships compiled, so only its declarations are used).
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/audio_clip.h"
#include "platform/media/media_error.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace gg {
namespace {

// Turns a decoder error code into a phrase that completes the message built by fail in fromOgg.
// Codes without a case get a general phrase, so the callers append the number to keep the error
// identifiable.
std::string describe(int error) {
    switch (error) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_feature_not_supported:
            return "uses an unsupported feature (floor type 0)";
        case VORBIS_too_many_channels:
            return "has too many channels";
        case VORBIS_unexpected_eof:
            return "ends early (truncated)";
        case VORBIS_invalid_setup:
            return "has an invalid setup header";
        case VORBIS_invalid_stream:
            return "has an invalid Vorbis stream";
        case VORBIS_missing_capture_pattern:
            return "is not an Ogg stream (no OggS page)";
        case VORBIS_invalid_stream_structure_version:
            return "has an unknown Ogg page version";
        case VORBIS_continued_packet_flag_invalid:
            return "has a broken continued packet";
        case VORBIS_incorrect_stream_serial_number:
            return "mixes several Ogg streams";
        case VORBIS_invalid_first_page:
            return "has an invalid first page";
        case VORBIS_bad_packet_type:
            return "has a packet of unexpected type (not Vorbis?)";
        case VORBIS_ogg_skeleton_not_supported:
            return "carries an Ogg skeleton stream, which is not supported";
        default:
            return "does not decode";
    }
}

// Each entry is the checksum of one byte value, worked out from the top bit down, so pageCrc needs
// one lookup per byte. Entry 1 starts as 0x01000000, shifts seven times to 0x80000000, and the
// eighth shift drops that bit and leaves 0x04C11DB7.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        table[i] = crc;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

// Ogg's page checksum, taken with the checksum field itself as zeros.
std::uint32_t pageCrc(std::span<const unsigned char> page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Walks every page before decoding. The decoder checks no checksums and is not safe on damaged
// input (a flipped byte in a header can crash it), and it stops quietly at a cut; so a damaged or
// cut stream is refused here, saying where. Returns an empty text when the stream is whole.
std::string findDamage(std::span<const unsigned char> bytes) {
    std::size_t pos = 0;
    int page = 0;
    bool ended = false;
    while (pos < bytes.size()) {
        const std::string where = "page " + std::to_string(page) + " at byte " + std::to_string(pos);
        const std::size_t left = bytes.size() - pos;
        // The length test comes first, since fewer than 27 bytes cannot hold the fixed page header
        // that the later reads index.
        if (left < 27 || std::memcmp(bytes.data() + pos, "OggS", 4) != 0) {
            // A short tail counts as a cut page if it matches as much of the signature as it has
            // room for: a leftover "Og" is a cut header, while "xy" falls through to the messages
            // about foreign bytes.
            if (left < 27 && std::memcmp(bytes.data() + pos, "OggS", std::min<std::size_t>(left, 4)) == 0) {
                return "is cut short in the header of " + where;
            }
            if (page == 0) return "is not an Ogg stream (no OggS page at byte 0)";
            return "has bytes that belong to no page after page " + std::to_string(page - 1) + ", at byte " +
                   std::to_string(pos);
        }
        if (ended) return "has data after its end-of-stream page, at " + where;
        const unsigned char* header = bytes.data() + pos;
        const std::size_t segments = header[26];
        std::size_t size = 27 + segments;
        // The segment table gives the body length: with 2 segments of 255 and 10 bytes the page is
        // 27 + 2 + 265 = 294 bytes. The table is summed only once it is known to be there;
        // otherwise size covers the header alone, and so does the reported shortfall.
        if (left >= size) {
            for (std::size_t i = 0; i < segments; ++i) size += header[27 + i];
        }
        if (left < size)
            return "is cut short in " + where + " (" + std::to_string(size - left) + " bytes missing)";
        const std::uint32_t stored =
            static_cast<std::uint32_t>(header[22]) | static_cast<std::uint32_t>(header[23]) << 8 |
            static_cast<std::uint32_t>(header[24]) << 16 | static_cast<std::uint32_t>(header[25]) << 24;
        if (pageCrc(bytes.subspan(pos, size)) != stored) return "is damaged: checksum mismatch in " + where;
        // Remembered for the next pass, where any further byte is an error, and for the check
        // after the loop.
        ended = (header[5] & 0x04) != 0;
        pos += size;
        ++page;
    }
    if (page == 0) return "is empty";
    if (!ended)
        return "ends without its end-of-stream page (cut short after page " + std::to_string(page - 1) + ")";
    return {};
}

// Lets unique_ptr close the decoder on the throwing paths as well as on success; it is not called
// for a null handle, so a failed open needs no special case.
struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

AudioClip AudioClip::fromOgg(std::string name, std::span<const unsigned char> bytes) {
    auto fail = [&](const std::string& what) { return MediaError(name + ": OGG " + what); };
    // The decoder takes its length as an int, so this must precede the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw fail("is too large to decode");
    if (const std::string damage = findDamage(bytes); !damage.empty()) throw fail(damage);
    int error = 0;
    // The decoder reads from bytes without copying them, so the caller's buffer has to outlive
    // this handle.
    std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis)
        throw fail(describe(error) + " (error " + std::to_string(error) + " while reading its headers)");

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    const int channels = info.channels;
    if (channels < 1 || channels > kMaxChannels) {
        throw fail("has " + std::to_string(channels) + " channels, expected 1.." +
                   std::to_string(kMaxChannels));
    }
    if (info.sample_rate == 0 || info.sample_rate > static_cast<unsigned>(INT_MAX)) {
        throw fail("sample rate " + std::to_string(info.sample_rate) + " is unusable");
    }

    std::vector<float> samples;
    constexpr int kChunkFrames = 4096;
    // Sized in floats, not frames: stereo gives 8192 values, filled by at most 4096 frames per
    // call.
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        // 0 can mean a clean end or a stopped decode; the error code read after the loop separates
        // them.
        if (frames <= 0) break;
        // The call returns frames per channel, so a last read of 1000 stereo frames appends 2000
        // values and leaves the stale rest of chunk behind.
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
    }
    // The decoder stops quietly on a broken packet; its error code tells that from a clean end.
    error = stb_vorbis_get_error(vorbis.get());
    if (error != VORBIS__no_error) {
        const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
        throw fail(describe(error) + " (error " + std::to_string(error) + " after " + std::to_string(frames) +
                   " frames)");
    }
    // fail reads name by reference, so name is moved only here, past the last use of fail.
    return AudioClip(std::move(name), static_cast<int>(info.sample_rate), channels, std::move(samples));
}

}  // namespace gg

/*
 * Builds a minimal Ogg Vorbis stream bit by bit, without an encoder. Each packet is written
 * through BitWriter, and page wraps packets with a header, their sizes and a checksum before
 * appending them to the output. The identification packet has the first page to itself, the
 * comment and setup packets share the second, and all audio packets go into the last. The audio
 * packets follow the codebooks, floor and residue that setup declares, so a change to one of the
 * two needs a matching change to the other.
 */
#include "tests/media/vorbis_stream.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace gg::testing {
namespace {

// Vorbis packs bits from the least significant end of each byte.
class BitWriter {
public:
    // Writes the low bits of value, lowest first; bits may be at most 32. A zero byte is added
    // whenever bit_ reaches a byte boundary, so unused bits of the last byte stay 0. For example
    // put(1, 1) then put(2, 2) gives the bits 1, 0, 1, which is the byte 5.
    void put(std::uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++bit_) {
            if (bit_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<unsigned char>(1 << (bit_ % 8));
        }
    }
    void putBytes(const std::string& s) {
        for (char c : s) put(static_cast<unsigned char>(c), 8);
    }
    // Gives the buffer away without resetting bit_, so a writer is finished after this call.
    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
    std::size_t bit_ = 0;
};

// Vorbis float32: 21-bit mantissa, 10-bit exponent biased by 788, sign.
std::uint32_t vorbisFloat(int mantissa, int exponent) {
    std::uint32_t sign = mantissa < 0 ? 0x80000000u : 0;
    // The value is mantissa * 2^exponent: (1, 1) is 2, stored with 789 in the exponent field, and
    // (-1, 0) is -1.
    return sign | static_cast<std::uint32_t>(exponent + 788) << 21 |
           static_cast<std::uint32_t>(std::abs(mantissa));
}

std::vector<unsigned char> identification(int channels, int rate) {
    BitWriter w;
    w.put(1, 8);
    w.putBytes("vorbis");
    w.put(0, 32);
    w.put(static_cast<std::uint32_t>(channels), 8);
    w.put(static_cast<std::uint32_t>(rate), 32);
    // The three bitrate fields; 0 leaves them unstated.
    w.put(0, 32), w.put(0, 32), w.put(0, 32);
    w.put(8, 4), w.put(8, 4);  // both block sizes 256
    w.put(1, 8);               // framing
    return w.take();
}

std::vector<unsigned char> comment() {
    BitWriter w;
    w.put(3, 8);
    w.putBytes("vorbis");
    // The length of the vendor string, which must match the bytes that follow; the 0 after them
    // says there are no comments.
    w.put(2, 32);
    w.putBytes("gg");
    w.put(0, 32);
    w.put(1, 8);
    return w.take();
}

void codebook(BitWriter& w, bool withValues) {
    w.put(0x564342, 24);
    w.put(1, 16);  // dimensions
    w.put(2, 24);  // entries, both one bit long
    w.put(0, 1), w.put(0, 1);
    // Lengths are stored minus one, so 0 means one bit. With two one-bit entries, entry 0 is the
    // code 0 and entry 1 the code 1, which lets audio write an entry as a single bit.
    w.put(0, 5), w.put(0, 5);
    if (!withValues) {
        w.put(0, 4);
        return;
    }
    w.put(1, 4);                    // lookup type 1
    // A value is minimum + multiplicand * delta, so multiplicand 0 gives -1 and 1 gives -1 + 2 =
    // +1.
    w.put(vorbisFloat(-1, 0), 32);  // minimum -1
    w.put(vorbisFloat(1, 1), 32);   // delta 2
    w.put(0, 4), w.put(0, 1);       // 1-bit multiplicands, no sequence
    w.put(0, 1), w.put(1, 1);       // entry 0 is -1, entry 1 is +1
}

std::vector<unsigned char> setup() {
    BitWriter w;
    w.put(5, 8);
    w.putBytes("vorbis");
    w.put(1, 8);  // two codebooks: 0 classifies, 1 holds values
    codebook(w, false);
    codebook(w, true);
    w.put(0, 6), w.put(0, 16);  // time domain placeholder
    w.put(0, 6), w.put(1, 16);  // one floor of type 1
    w.put(0, 5);                // no partitions: the two end posts only
    w.put(0, 2), w.put(7, 4);   // multiplier 1, posts at 0 and 128
    w.put(0, 6), w.put(1, 16);  // one residue of type 1
    // The residue covers bins 0 to 64 in partitions of 32, stored as 31. That makes the two
    // partitions that audio writes.
    w.put(0, 24), w.put(64, 24), w.put(31, 24);
    w.put(0, 6), w.put(0, 8);   // one classification, class book 0
    w.put(1, 3), w.put(0, 1);   // cascade: pass 0 only
    w.put(1, 8);                // its book
    w.put(0, 6), w.put(0, 16);  // one mapping
    w.put(0, 1), w.put(0, 1), w.put(0, 2);
    w.put(0, 8), w.put(0, 8), w.put(0, 8);
    w.put(0, 6);  // one mode: short blocks
    w.put(0, 1), w.put(0, 16), w.put(0, 16), w.put(0, 8);
    w.put(1, 1);
    return w.take();
}

std::vector<unsigned char> audio(const VorbisStreamShape& shape, int index) {
    BitWriter w;
    // The packet type bit, 0 for audio. With a single mode the mode number takes no bits, so the
    // floors follow at once.
    w.put(0, 1);
    for (int c = 0; c < shape.channels; ++c) {
        const bool silent = (shape.silentChannels >> c) & 1;
        // A 0 marks the channel's floor as unused, which makes it silent; no residue may then be
        // written for it, so the loops below skip it.
        w.put(silent ? 0 : 1, 1);
        if (!silent) w.put(255, 8), w.put(255, 8);  // flat floor at full scale
    }
    // Two partitions of 32 bins; each: one class word per channel, then 32 one-bit values.
    for (int partition = 0; partition < 2; ++partition) {
        for (int c = 0; c < shape.channels; ++c) {
            if (!((shape.silentChannels >> c) & 1)) w.put(0, 1);
        }
        for (int c = 0; c < shape.channels; ++c) {
            if ((shape.silentChannels >> c) & 1) continue;
            // A fixed pattern that shifts with packet and channel: for packet 0 and channel 0 the
            // bits run 1, 0, 0, 1, 0 and repeat, which decode as +1, -1, -1, +1, -1.
            for (int bin = 0; bin < 32; ++bin) w.put(((bin * 7 + index * 3 + c) % 5) < 2 ? 1 : 0, 1);
        }
    }
    return w.take();
}

// Ogg's checksum takes the highest bit first, starts at 0 and has no final inversion, so the
// common reflected CRC-32 would not match.
std::uint32_t oggCrc(const std::vector<unsigned char>& page) {
    std::uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

void page(std::vector<unsigned char>& out, const std::vector<std::vector<unsigned char>>& packets, int flags,
          std::int64_t granule, int sequence) {
    std::vector<unsigned char> p = {'O', 'g', 'g', 'S', 0, static_cast<unsigned char>(flags)};
    for (int i = 0; i < 8; ++i)
        p.push_back(static_cast<unsigned char>(static_cast<std::uint64_t>(granule) >> (8 * i)));
    // Serial number, page sequence number, and a zero that holds the place of the checksum at
    // bytes 22 to 25.
    for (std::uint32_t v : {0x47474747u, static_cast<std::uint32_t>(sequence), 0u}) {
        for (int i = 0; i < 4; ++i) p.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    std::vector<unsigned char> lacing;
    for (const auto& packet : packets) {
        // A packet's size is a run of 255s closed by a smaller value: 300 becomes 255, 45, and
        // exactly 255 becomes 255, 0. Without the closing value the packet would run on into the
        // next.
        std::size_t left = packet.size();
        while (left >= 255) lacing.push_back(255), left -= 255;
        lacing.push_back(static_cast<unsigned char>(left));
    }
    // The count has one byte, so the packets of a page may need at most 255 size values together.
    p.push_back(static_cast<unsigned char>(lacing.size()));
    p.insert(p.end(), lacing.begin(), lacing.end());
    for (const auto& packet : packets) p.insert(p.end(), packet.begin(), packet.end());
    // Taken while the checksum field is still zero, as the format requires, and written into the
    // field afterwards.
    const std::uint32_t crc = oggCrc(p);
    for (int i = 0; i < 4; ++i) p[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    out.insert(out.end(), p.begin(), p.end());
}

}  // namespace

std::vector<unsigned char> makeVorbisStream(const VorbisStreamShape& shape) {
    std::vector<unsigned char> out;
    page(out, {identification(shape.channels, shape.rate)}, 0x02, 0, 0);
    page(out, {comment(), setup()}, 0, 0, 1);
    std::vector<std::vector<unsigned char>> packets;
    for (int i = 0; i < shape.packets; ++i) packets.push_back(audio(shape, i));
    // Flag 0x04 ends the stream, as 0x02 began it. The position given here is the total number of
    // frames, by which a decoder trims the last block.
    page(out, packets, 0x04, shape.frames, 2);
    return out;
}

}  // namespace gg::testing

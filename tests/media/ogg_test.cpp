/*
 * Checks Ogg Vorbis decoding with small streams built in memory by makeVorbisStream, so the
 * expected rate, channels and length are known exactly. Good streams are decoded and measured;
 * damaged ones are made by cutting, altering or extending the bytes of a good one. Each damaged
 * stream must raise a MediaError that names the clip and the place of the damage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/media/audio_clip.h"
#include "platform/media/audio_synth.h"
#include "platform/media/media_error.h"
#include "platform/media/wav_writer.h"
#include "tests/media/vorbis_stream.h"

namespace gg {
namespace {

using testing::makeVorbisStream;
using Bytes = std::vector<unsigned char>;

// Sum of the squared samples of one channel: exactly 0 for pure silence, so a clear positive value
// shows that sound was decoded.
double energy(const AudioClip& clip, int channel) {
    double sum = 0;
    for (std::size_t f = 0; f < clip.frames(); ++f)
        sum += static_cast<double>(clip.sample(f, channel)) * clip.sample(f, channel);
    return sum;
}

TEST(Ogg, DecodesRateChannelsAndTheExactLengthOfTheStream) {
    // Blocks of 256 overlap by half and the first one only primes the overlap, so 10 packets give
    // 9 * 128 = 1152 frames, of which the stream declares 1100.
    const AudioClip clip = AudioClip::fromOgg(
        "Audio/Theme", makeVorbisStream({.channels = 1, .rate = 22050, .packets = 10, .frames = 1100}));
    EXPECT_EQ(clip.name(), "Audio/Theme");
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frames(), 1100u) << "the final page's position trims the last block";
    EXPECT_FLOAT_EQ(clip.length(), 1100.0f / 22050.0f);
    EXPECT_GT(energy(clip, 0), 1.0);
    for (float v : clip.floatSamples()) ASSERT_TRUE(std::isfinite(v));
}

TEST(Ogg, StereoSamplesAreInterleavedInChannelOrder) {
    for (unsigned silent : {1u, 2u}) {
        SCOPED_TRACE("silent channel mask " + std::to_string(silent));
        const AudioClip clip = AudioClip::fromOgg(
            "Audio/Stereo",
            makeVorbisStream(
                {.channels = 2, .rate = 44100, .packets = 6, .frames = 600, .silentChannels = silent}));
        ASSERT_EQ(clip.channels(), 2);
        ASSERT_EQ(clip.frames(), 600u);
        // Bit c of the mask silences channel c: mask 1 silences channel 0 and mask 2 channel 1.
        // Trying both catches swapped channels.
        const int quiet = silent == 1 ? 0 : 1;
        for (std::size_t f = 0; f < clip.frames(); ++f) ASSERT_EQ(clip.sample(f, quiet), 0.0f) << f;
        EXPECT_GT(energy(clip, 1 - quiet), 1.0);
    }
}

TEST(Ogg, FromBytesTellsOggFromWav) {
    const Bytes ogg = makeVorbisStream({.channels = 1, .rate = 8000, .packets = 4, .frames = 300});
    EXPECT_EQ(AudioClip::fromBytes("a", ogg).frames(), 300u);
    const AudioClip tone = synthesize("b", 8000, 1, 0.01, [](double, int) { return 0.5f; });
    // 0.01 s at 8000 Hz is 80 frames.
    EXPECT_EQ(AudioClip::fromBytes("b", encodeWav(tone)).frames(), 80u);
    EXPECT_THROW(AudioClip::fromBytes("c", Bytes{'I', 'D', '3', 4}), MediaError);
}

TEST(Ogg, BytesThatDoNotDecodeNameTheClip) {
    const Bytes good = makeVorbisStream({.channels = 1, .rate = 8000, .packets = 4, .frames = 300});
    const AudioClip tone = synthesize("t", 8000, 1, 0.01, [](double, int) { return 0.0f; });
    // A damaged setup header can crash the decoder itself, so damage must be caught before it.
    Bytes damaged = good;
    // The first page takes 58 bytes, a 28-byte header and a 30-byte packet, so byte 100 falls in
    // page 1 and its stored checksum no longer fits.
    damaged[100] ^= 0x5A;
    Bytes withJunk = good;
    withJunk.insert(withJunk.end(), {'T', 'A', 'G', 0});
    // The cuts follow from page 1 starting at byte 58 with a fixed header part of 27 bytes: 70
    // bytes end inside that header, 120 bytes end after it but inside the page's data, and 58
    // bytes end cleanly between two pages.
    const struct {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "is empty"},
        {"text", {'n', 'o', 't', ' ', 'o', 'g', 'g'}, "is not an Ogg stream"},
        {"a WAV file", encodeWav(tone), "is not an Ogg stream"},
        {"page header cut off", Bytes(good.begin(), good.begin() + 70),
         "is cut short in the header of page 1 at byte 58"},
        {"setup cut off", Bytes(good.begin(), good.begin() + 120), "is cut short in page 1 at byte 58 ("},
        {"audio cut off", Bytes(good.begin(), good.end() - 5), "is cut short in page 2"},
        {"cut at a page end", Bytes(good.begin(), good.begin() + 58), "ends without its end-of-stream page"},
        {"a byte damaged", damaged, "checksum mismatch in page 1 at byte 58"},
        {"junk after the end", withJunk, "has bytes that belong to no page after page 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AudioClip::fromOgg("Audio/Broken", c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const MediaError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must begin with the clip's name.
            EXPECT_EQ(message.rfind("Audio/Broken: OGG ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace gg

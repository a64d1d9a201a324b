/*
 * Checks WAV decoding by feeding hand-built byte images to AudioClip::fromWav and reading back the
 * clip or the MediaError it throws. Numbers pass through put into chunk and fmt bodies, and riff
 * joins the finished chunks into a file, so one test can bend a single field and keep the rest
 * valid. The round-trip test takes its bytes from encodeWav instead, which ties the writer to the
 * reader. The last test needs no file: it gives the AudioClip constructor its shapes directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/audio_clip.h"
#include "platform/media/audio_synth.h"
#include "platform/media/media_error.h"
#include "platform/media/wav_writer.h"

namespace gg {
namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low n bytes of v, lowest first, as RIFF stores numbers: put(b, 22, 2) appends 0x16,
// 0x00. Keep n at 4 or less, since shifting a 32-bit value by 32 is undefined; wider values go in
// as two halves.
void put(Bytes& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The id must supply four characters, hence the trailing space in "fmt ". The size field counts
// the body without its pad byte: a body of 3 bytes declares 3 but takes 8 + 3 + 1 = 12 bytes in
// the file.
Bytes chunk(const char* id, const Bytes& body, bool pad = true) {
    Bytes out(id, id + 4);
    put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (pad && body.size() % 2) out.push_back(0);
    return out;
}

// Builds the 16-byte basic body. A negative blockAlign means it is derived, such as 2 * 16 / 8 =
// 4; a given value is written as it is, so that a test can make it disagree with the other fields.
Bytes fmt(int tag, int channels, int rate, int bits, int blockAlign = -1) {
    Bytes b;
    put(b, static_cast<std::uint32_t>(tag), 2);
    put(b, static_cast<std::uint32_t>(channels), 2);
    put(b, static_cast<std::uint32_t>(rate), 4);
    put(b, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(b, static_cast<std::uint32_t>(blockAlign < 0 ? channels * bits / 8 : blockAlign), 2);
    put(b, static_cast<std::uint32_t>(bits), 2);
    return b;
}

// A declaredSize of 0 stands for the true size, which counts the WAVE tag but not the 8 bytes
// before it. The first chunk therefore starts at byte 12, and one after a 16-byte fmt chunk at 12
// + 8 + 16 = 36, the offsets that the error messages below quote.
Bytes riff(const std::vector<Bytes>& chunks, std::uint32_t declaredSize = 0) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out = {'R', 'I', 'F', 'F'};
    put(out, declaredSize ? declaredSize : static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Values that every format stores exactly (multiples of 1/128, inside -1..1).
float testValue(std::size_t frame, int channel) {
    static const float values[] = {0.0f, 0.5f, -0.25f, 0.75f, -1.0f, 0.125f, -0.625f};
    const float v = values[frame % 7];
    // Halving stays on the 1/128 grid, for example -0.625 gives 0.3125 = 40/128, and the differing
    // values expose swapped channels.
    return channel == 0 ? v : -0.5f * v;
}

TEST(Wav, EveryFormatRoundTripsThroughTheWriter) {
    const struct {
        WavSampleFormat format;
        int channels;
        int rate;
    } cases[] = {
        {WavSampleFormat::Pcm8, 1, 8000},     {WavSampleFormat::Pcm8, 2, 11025},
        {WavSampleFormat::Pcm16, 1, 44100},   {WavSampleFormat::Pcm16, 2, 22050},
        {WavSampleFormat::Pcm24, 1, 48000},   {WavSampleFormat::Pcm24, 2, 96000},
        {WavSampleFormat::Pcm32, 2, 16000},   {WavSampleFormat::Float32, 1, 7},
        {WavSampleFormat::Float32, 2, 44100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(static_cast<int>(c.format)) + ", " +
                     std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
        // Rate 7 still yields 3 frames, because 7 / 10 truncates to 0. Mono 8-bit at 8000 gives
        // 803 bytes and mono 24-bit at 48000 gives 4803 * 3 = 14409, both odd.
        const std::size_t frames = 3 + static_cast<std::size_t>(c.rate) / 10;  // odd counts exercise padding
        const AudioClip source = synthesize(
            "Audio/Test", c.rate, c.channels, static_cast<double>(frames) / c.rate, [&](double t, int ch) {
                // Rounding matters: t * rate can land just under a whole number, and truncation
                // would then pick the previous frame's value.
                return testValue(static_cast<std::size_t>(std::llround(t * c.rate)), ch);
            });
        ASSERT_EQ(source.frames(), frames);
        const AudioClip read = AudioClip::fromWav("Audio/Test", encodeWav(source, c.format));
        EXPECT_EQ(read.name(), "Audio/Test");
        EXPECT_EQ(read.frequency(), c.rate);
        EXPECT_EQ(read.channels(), c.channels);
        // Stops here on a mismatch, so the loop below cannot index frames the clip does not have.
        ASSERT_EQ(read.frames(), frames);
        EXPECT_FLOAT_EQ(read.length(), static_cast<float>(static_cast<double>(frames) / c.rate));
        for (std::size_t f = 0; f < frames; ++f) {
            for (int ch = 0; ch < c.channels; ++ch)
                ASSERT_EQ(read.sample(f, ch), testValue(f, ch)) << f << "/" << ch;
        }
    }
}

// The expected values are written out by hand, so a mistake shared by writer and reader cannot
// cancel itself out. Integers are divided by half their range: the 24-bit bytes 00 00 40 are
// 0x400000, and 4194304 / 8388608 = 0.5. Only 8-bit data is unsigned, with 0x80 as silence.
TEST(Wav, RawSampleBytesMapToKnownValues) {
    double d = 0.25;
    std::uint64_t d64;
    std::memcpy(&d64, &d, 8);
    const struct {
        int tag, bits;
        Bytes data;
        std::vector<float> expected;
    } cases[] = {
        {1, 8, {0x00, 0x80, 0xFF}, {-1.0f, 0.0f, 127 / 128.0f}},
        {1, 16, {0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF}, {-1.0f, 32767 / 32768.0f, -1 / 32768.0f}},
        {1, 24, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x40}, {-1.0f, -1 / 8388608.0f, 0.5f}},
        {1, 32, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0xC0}, {-1.0f, -0.5f}},
        {3, 32, {0x00, 0x00, 0x80, 0x3E}, {0.25f}},
        {3, 64, {}, {0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, tag " + std::to_string(c.tag));
        Bytes data = c.data;
        // The table leaves the 64-bit data empty because its bytes come from d64. The comma
        // operator keeps both calls under the if, low half first.
        if (c.bits == 64)
            put(data, static_cast<std::uint32_t>(d64), 4),
                put(data, static_cast<std::uint32_t>(d64 >> 32), 4);
        const AudioClip clip = AudioClip::fromWav(
            "raw", riff({chunk("fmt ", fmt(c.tag, 1, 8000, c.bits)), chunk("data", data)}));
        EXPECT_EQ(clip.floatSamples(), c.expected);
    }
}

TEST(Wav, ChunksComeInAnyOrderAndUnknownOnesAreSkipped) {
    const Bytes samples = {0x00, 0x40, 0x00, 0xC0};  // 0.5, -0.5
    Bytes extensible = fmt(0xFFFE, 2, 32000, 16);
    // 22 is the number of bytes that follow this field: 2 + 4 + 16. With the basic 16 and the
    // field itself, the body comes to 40 bytes.
    put(extensible, 22, 2);
    put(extensible, 16, 2);
    put(extensible, 3, 4);
    const unsigned char pcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    extensible.insert(extensible.end(), pcmGuid, pcmGuid + 16);

    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"data before fmt, odd chunk padded",
         riff({chunk("LIST", {'a', 'b', 'c'}), chunk("data", samples), chunk("fmt ", fmt(1, 2, 32000, 16))})},
        {"extensible fmt",
         riff({chunk("fmt ", extensible), chunk("fact", {1, 0, 0, 0}), chunk("data", samples)})},
        {"RIFF size left unset by a streaming writer",
         riff({chunk("fmt ", fmt(1, 2, 32000, 16)), chunk("data", samples)}, 0xFFFFFFFF)},
        {"trailing bytes after the last chunk",
         [&] {
             // The three extra bytes lie beyond the declared RIFF size and are too few for another
             // 8-byte chunk header.
             Bytes f = riff({chunk("fmt ", fmt(1, 2, 32000, 16)), chunk("data", samples)});
             f.insert(f.end(), {0, 0, 0});
             return f;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioClip clip = AudioClip::fromWav("Audio/Order", c.file);
        EXPECT_EQ(clip.channels(), 2);
        EXPECT_EQ(clip.frequency(), 32000);
        EXPECT_EQ(clip.floatSamples(), (std::vector<float>{0.5f, -0.5f}));
    }
}

TEST(Wav, MalformedFilesNameTheClipAndTheFault) {
    const Bytes data = chunk("data", {0, 0, 0, 0});
    const Bytes goodFmt = chunk("fmt ", fmt(1, 1, 8000, 16));
    Bytes nanData;
    put(nanData, 0x7FC00000u, 4);
    // Cutting 10 bytes off the end leaves the data header intact, still declaring 100 bytes with
    // 90 behind it.
    Bytes cut = riff({goodFmt, chunk("data", Bytes(100, 0))});
    cut.resize(cut.size() - 10);
    // Padded to the same 40 bytes as a complete extensible body, so the sub-format is what
    // differs, not the length.
    Bytes badGuid = fmt(0xFFFE, 1, 8000, 16);
    badGuid.resize(40, 0x11);
    // Some entries pass blockAlign because the derived one would add a second fault: 12 bits mono
    // truncates to 1, and 0 channels gives 0. The nine-channel data is 18 bytes, one whole frame,
    // for the same reason.
    const struct {
        const char* what;
        Bytes file;
        const char* message;
    } cases[] = {
        {"empty", {}, "Audio/Click: not a WAV file (no RIFF/WAVE header)"},
        {"an Ogg stream", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAV file"},
        {"no data", riff({goodFmt}), "Audio/Click: WAV has no data chunk"},
        {"no fmt", riff({data}), "Audio/Click: WAV has no fmt chunk"},
        {"cut short", cut, "WAV chunk 'data' at byte 36 declares 100 bytes but only 90 follow"},
        {"short fmt", riff({chunk("fmt ", Bytes(14, 1)), data}),
         "WAV fmt chunk is 14 bytes, needs 16 (fmt chunk at byte 12)"},
        {"ADPCM", riff({chunk("fmt ", fmt(2, 1, 8000, 4)), data}), "WAV sample format 2 is not supported"},
        {"12 bits", riff({chunk("fmt ", fmt(1, 1, 8000, 12, 2)), data}),
         "WAV PCM with 12 bits per sample is not supported"},
        {"16-bit float", riff({chunk("fmt ", fmt(3, 1, 8000, 16)), data}),
         "WAV float with 16 bits per sample"},
        {"no channels", riff({chunk("fmt ", fmt(1, 0, 8000, 16, 2)), data}), "WAV has 0 channels"},
        {"nine channels", riff({chunk("fmt ", fmt(1, 9, 8000, 16)), chunk("data", Bytes(18, 0))}),
         "WAV has 9 channels"},
        {"rate 0", riff({chunk("fmt ", fmt(1, 1, 0, 16)), data}), "WAV sample rate 0 is unusable"},
        {"block align", riff({chunk("fmt ", fmt(1, 2, 8000, 16, 2)), data}),
         "WAV block align is 2, expected 4 for 2 channels of 16 bits"},
        {"partial frame", riff({goodFmt, chunk("data", {0, 0, 0})}),
         "WAV data chunk at byte 36 holds 3 bytes, not whole frames of 2 bytes"},
        {"NaN sample", riff({chunk("fmt ", fmt(3, 1, 8000, 32)), chunk("data", nanData)}),
         "WAV float sample 0 in the data chunk at byte 36 is not a finite number"},
        {"extensible, unknown sub-format", riff({chunk("fmt ", badGuid), data}),
         "WAV extensible format has no PCM or float sub-format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AudioClip::fromWav("Audio/Click", c.file);
            ADD_FAILURE() << "no error";
        } catch (const MediaError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(message.rfind("Audio/Click: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(AudioClip, RejectsUnusableShapes) {
    EXPECT_THROW(AudioClip("a", 0, 1, {}), MediaError);
    EXPECT_THROW(AudioClip("a", 44100, 0, {}), MediaError);
    EXPECT_THROW(AudioClip("a", 44100, 9, {}), MediaError);
    EXPECT_THROW(AudioClip("a", 44100, 2, {0.0f, 0.0f, 0.0f}), MediaError);
    // No samples at all is a valid clip of zero length, unlike the three samples above, which do
    // not fill whole stereo frames.
    const AudioClip empty("a", 44100, 2, {});
    EXPECT_EQ(empty.frames(), 0u);
    EXPECT_EQ(empty.length(), 0.0f);
}

}  // namespace
}  // namespace gg

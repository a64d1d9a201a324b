// Clips opened from asset files: a PCM WAV file's header is read and checked when the clip loads, its
// samples only when they are first needed, and they read back exactly as a clip decoded from memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/asset_source.h"
#include "platform/core/log.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_synth.h"
#include "platform/media/media_error.h"
#include "platform/media/wav_writer.h"

namespace gg {
namespace {

using Bytes = std::vector<unsigned char>;

// An asset file in memory that counts the bytes read from it and can be made to fail, as a file that
// went away after the clip loaded.
class CountingFile : public AssetFile {
public:
    explicit CountingFile(Bytes bytes) : file_(std::move(bytes), "Audio/Test") {}
    std::size_t size() const override { return file_.size(); }
    // The failure comes before the counting, so a read that throws adds nothing to bytesRead.
    std::vector<unsigned char> read(std::size_t offset, std::size_t count) const override {
        if (gone) throw std::runtime_error("cannot read 'Audio/Test.wav': No such file or directory");
        bytesRead += count;
        return file_.read(offset, count);
    }
    // Mutable because read is const in the interface.
    mutable std::size_t bytesRead = 0;
    // Set by a test after open, so that the header is still readable and only the later sample
    // read throws.
    bool gone = false;

private:
    MemoryAssetFile file_;
};

AudioClip stereoRamp(int frequency, std::size_t frames) {
    return synthesize("Audio/Test", frequency, 2, static_cast<double>(frames) / frequency,
                      [](double t, int ch) {
                          const double x = t * 37.0 - static_cast<int>(t * 37.0);
                          return static_cast<float>(ch == 0 ? x - 0.5 : 0.25 - 0.5 * x);
                      });
}

TEST(AudioClipOpen, IntegerWavReadsItsHeaderNowAndItsSamplesWhenFirstNeeded) {
    const AudioClip source = stereoRamp(22050, 20000);
    const struct {
        WavSampleFormat format;
        bool deferred;
    } cases[] = {{WavSampleFormat::Pcm8, true},
                 {WavSampleFormat::Pcm16, true},
                 {WavSampleFormat::Pcm24, true},
                 {WavSampleFormat::Pcm32, true},
                 // Float samples can be invalid (NaN): they are checked, so read, when the clip loads.
                 {WavSampleFormat::Float32, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(static_cast<int>(c.format)));
        const Bytes bytes = encodeWav(source, c.format);
        // The reference: the same bytes decoded at once, against which the opened clip is
        // compared.
        const AudioClip fromMemory = AudioClip::fromWav("Audio/Test", bytes);
        auto file = std::make_shared<CountingFile>(bytes);
        const AudioClip clip = AudioClip::open("Audio/Test", file);
        EXPECT_EQ(clip.frames(), 20000u);
        EXPECT_EQ(clip.channels(), 2);
        EXPECT_EQ(clip.frequency(), 22050);
        EXPECT_FLOAT_EQ(clip.length(), fromMemory.length());
        // Has to be asked before the first use of a sample, since floatSamples below loads them.
        EXPECT_EQ(clip.samplesLoaded(), !c.deferred);
        if (c.deferred) {
            // Even at 8 bits the samples take 20000 * 2 = 40000 bytes, so this bound proves that
            // they were left alone.
            EXPECT_LE(file->bytesRead, 4096u + 4u) << "more than the header was read";
        }
        const std::size_t before = file->bytesRead;
        EXPECT_EQ(clip.floatSamples(), fromMemory.floatSamples());
        EXPECT_TRUE(clip.samplesLoaded());
        EXPECT_EQ(clip.sample(12345, 1), fromMemory.sample(12345, 1));
        // Read once: later uses read nothing more.
        const std::size_t after = file->bytesRead;
        // Float32 is left out because open has already read its samples.
        if (c.deferred) {
            EXPECT_GT(after, before);
        }
        clip.loadSamples();
        (void)clip.view();
        EXPECT_EQ(file->bytesRead, after);
    }
}

TEST(AudioClipOpen, SixteenBitSamplesReadAsTheirValueOver32768) {
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1. The divisor is
    // a power of two, so each expected value is an exact float and plain equality works.
    const AudioClip clip = AudioClip::fromPcm16("Audio/Edges", 8000, 1, {0, 1, -1, 16384, -32768, 32767});
    EXPECT_EQ(clip.floatSamples(),
              (std::vector<float>{0.0f, 1.0f / 32768, -1.0f / 32768, 0.5f, -1.0f, 32767.0f / 32768}));
    // Three values cannot be split into whole stereo frames.
    EXPECT_THROW(AudioClip::fromPcm16("Audio/Odd", 8000, 2, {1, 2, 3}), MediaError);
    EXPECT_THROW(AudioClip::fromPcm16("Audio/Rate", 0, 1, {1}), MediaError);
}

TEST(AudioClipOpen, BadFilesFailWhenTheClipLoadsWithTheMessagesOfAClipDecodedFromMemory) {
    Bytes good = encodeWav(stereoRamp(8000, 300));
    Bytes truncated(good.begin(), good.end() - 10);  // the data chunk declares more than follows
    Bytes badAlign = good;
    // The offsets rely on the plain 44-byte header: the fmt chunk starts at byte 12, its block
    // align is at 32 and the data chunk's id at 36. Stereo at 16 bits needs a block align of 4, so
    // 3 contradicts the other fields.
    badAlign[32] = 3;  // block align of the fmt chunk
    Bytes notWave = good;
    notWave[8] = 'X';
    Bytes noData = good;
    noData[36] = 'x';  // the data chunk's id
    Bytes tiny = {'R', 'I', 'F', 'F'};
    for (const Bytes& bytes : {truncated, badAlign, notWave, noData, tiny}) {
        std::string expected;
        try {
            (void)AudioClip::fromBytes("Audio/Bad", bytes);
        } catch (const MediaError& e) {
            expected = e.what();
        }
        // An empty string would mean that fromBytes accepted the bytes, leaving no message to
        // compare with.
        ASSERT_FALSE(expected.empty());
        SCOPED_TRACE(expected);
        // Nothing but open is called, so the error has to come at load time and not at the first
        // use of a sample.
        try {
            (void)AudioClip::open("Audio/Bad", std::make_shared<MemoryAssetFile>(bytes));
            ADD_FAILURE() << "no error";
        } catch (const MediaError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

TEST(AudioClipOpen, SamplesThatCannotBeReadLaterPlayAsSilenceWithAWarning) {
    auto file = std::make_shared<CountingFile>(encodeWav(stereoRamp(8000, 500)));
    const AudioClip clip = AudioClip::open("Audio/Test", file);
    // Only now, after open has read the header: the clip knows its size but can no longer get its
    // samples.
    file->gone = true;
    LogCapture log;
    const std::vector<float> samples = clip.floatSamples();
    // 500 frames of 2 channels give 1000 zeros, so the clip keeps the length its header declared.
    EXPECT_EQ(samples, std::vector<float>(1000, 0.0f));
    const auto warnings = log.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Audio/Test"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("plays as silence"), std::string::npos) << warnings[0];
}

TEST(AudioClipOpen, ACopyAtAnotherRateSharesTheSamplesAndReadsThemOnce) {
    auto file = std::make_shared<CountingFile>(encodeWav(stereoRamp(8000, 2000)));
    const AudioClip clip = AudioClip::open("Audio/Test", file);
    const AudioClip higher = clip.withFrequency(12000);
    EXPECT_EQ(higher.frequency(), 12000);
    EXPECT_EQ(higher.frames(), clip.frames());
    // The frames are not resampled, only played faster: 2000 frames last 0.25 s at 8000 Hz and
    // about 0.167 s at 12000 Hz.
    EXPECT_FLOAT_EQ(higher.length(), 2000.0f / 12000);
    EXPECT_FALSE(higher.samplesLoaded());
    // What open has read so far, taken off below so that only the sample bytes are counted.
    const std::size_t header = file->bytesRead;
    // Loading through the copy must also load the original, which is checked next.
    const auto samples = higher.floatSamples();
    EXPECT_TRUE(clip.samplesLoaded());
    EXPECT_EQ(clip.floatSamples(), samples);
    EXPECT_EQ(file->bytesRead - header, 2000u * 2 * 2);  // the data chunk, once
    EXPECT_THROW((void)clip.withFrequency(0), MediaError);
}

}  // namespace
}  // namespace gg

/*
 * Checks the two sound outputs: the silent one, which records voices, and the SDL mixer one, run
 * on SDL's dummy driver so that no sound hardware is needed. SDL takes its driver from an
 * environment variable, so the tests set it before they open an output. The caller picks the voice
 * numbers and uses them in later calls to change or stop a voice.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_support.h"
#include "platform/audio/open_audio_output.h"
#include "platform/audio/sdl_mixer_audio_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/core/log.h"

namespace {

// Sets the SDL audio driver for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The value is copied before setenv runs, since that call may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // An empty old_ means there is no value to put back.
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(AudioOutput, SilentOutputAcceptsEverything) {
    // With false no device is tried, so the result does not depend on the machine.
    auto out = gg::openAudioOutput(false);
    auto* silent = dynamic_cast<gg::SilentAudioOutput*>(out.get());
    ASSERT_NE(silent, nullptr);
    const auto clip = gg::testing::toneClip("Click", 0.5);
    // The values are the voice number, clip, start position in seconds, volume and loop flag.
    silent->startVoice({1, clip, 0, 0.5f, false});
    silent->startVoice({2, clip, 0.25, 1, true});
    silent->setVoiceVolume(1, 0.25f);
    silent->setVoicePaused(2, true);
    silent->stopVoice(7);  // unknown voices are ignored
    silent->setVoiceVolume(7, 1);
    silent->endFrame();
    ASSERT_EQ(silent->voices().size(), 2u);
    EXPECT_FLOAT_EQ(silent->voices().at(1).volume, 0.25f);
    EXPECT_TRUE(silent->voices().at(2).paused);
    silent->stopVoice(1);
    EXPECT_EQ(silent->voices().count(1), 0u);
}

TEST(AudioOutput, NoDeviceFallsBackToSilence) {
    // Must come before the output is opened; the unknown name makes opening the device fail.
    AudioDriver driver("no_such_driver");
    gg::LogCapture log;
    auto out = gg::openAudioOutput();
    EXPECT_NE(dynamic_cast<gg::SilentAudioOutput*>(out.get()), nullptr);
    const auto warnings = log.texts(gg::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // A result of 0 means that the text starts with the prefix.
    EXPECT_EQ(warnings[0].rfind("Audio: ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("; playing silently"), std::string::npos) << warnings[0];
}

TEST(AudioOutput, MixerPlaysOverlappingVoicesOnTheDummyDevice) {
    AudioDriver driver("dummy");
    std::string error;
    auto mixer = gg::SdlMixerAudioOutput::open(error);
    // An environment where even the dummy device fails skips the test, as nothing about the mixer
    // can be checked there.
    if (!mixer) GTEST_SKIP() << "the dummy sound device does not open here: " << error;
    EXPECT_GT(mixer->frequency(), 0);

    std::string second;
    EXPECT_EQ(gg::SdlMixerAudioOutput::open(second), nullptr);  // one device per process
    EXPECT_EQ(second, "the sound device is already open");

    const auto music = gg::testing::toneClip("Theme", 30, 2);
    const auto click = gg::testing::toneClip("Click", 30);
    mixer->startVoice({1, music, 0, 1, true});
    mixer->startVoice({2, click, 0, 0.5f, false});
    mixer->startVoice({3, click, 0, 0.5f, false});  // the same clip again, on a channel of its own
    mixer->startVoice({4, music, 12.5, 1, true});   // a loop that starts part-way in
    mixer->endFrame();
    EXPECT_EQ(mixer->voiceCount(), 4);
    for (gg::VoiceId id : {1u, 2u, 3u, 4u}) EXPECT_TRUE(mixer->isVoicePlaying(id)) << id;

    mixer->setVoicePaused(1, true);
    mixer->setVoiceVolume(2, 0);
    mixer->stopVoice(3);
    mixer->endFrame();
    EXPECT_EQ(mixer->voiceCount(), 3);  // a paused voice keeps its channel
    EXPECT_FALSE(mixer->isVoicePlaying(3));

    // More voices than the first channels: the mixer grows.
    for (gg::VoiceId id = 10; id < 50; ++id) mixer->startVoice({id, click, 0, 0.1f, false});
    // Three voices were left and the loop adds numbers 10 to 49, so 3 + 40 = 43.
    EXPECT_EQ(mixer->voiceCount(), 43);
    // Destroying the mixer closes the device, without which the next open would be refused.
    mixer.reset();

    // Closed, the device can be opened again.
    auto again = gg::SdlMixerAudioOutput::open(error);
    EXPECT_NE(again, nullptr) << error;
}

}  // namespace

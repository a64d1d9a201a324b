#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/open_audio_output.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/audio/voice_mixer.h"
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

// Sets an environment variable for one test.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~EnvVar() { unsetenv(name_); }

private:
    const char* name_;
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
    auto mixer = gg::SdlAudioOutput::open(error);
    if (!mixer) GTEST_SKIP() << "the dummy sound device does not open here: " << error;
    EXPECT_GT(mixer->frequency(), 0);

    std::string second;
    EXPECT_EQ(gg::SdlAudioOutput::open(second), nullptr);  // one device per process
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
    EXPECT_EQ(mixer->voiceCount(), 43);
    mixer.reset();

    // Closed, the device can be opened again.
    auto again = gg::SdlAudioOutput::open(error);
    EXPECT_NE(again, nullptr) << error;
}

// The speaker gets the mixer's stream as 16-bit samples, nothing added, lost or shifted: SDL's disk
// driver writes every buffer the device is handed to a file, which must hold silence until the voice
// starts and then exactly what a VoiceMixer of the same rate makes of the voice.
TEST(AudioOutput, TheDeviceGetsTheMixerStreamAsItIs) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gg-disk-audio-" + std::to_string(::getpid()) + ".raw");
    AudioDriver driver("disk");
    EnvVar out("SDL_DISKAUDIOFILE", file.string());
    std::string error;
    auto device = gg::SdlAudioOutput::open(error);
    if (!device) GTEST_SKIP() << "SDL's disk audio driver does not open here: " << error;
    ASSERT_EQ(device->channels(), 2);

    // A 16-bit stereo clip, as the game's sound files are, that starts away from zero in both channels.
    std::vector<std::int16_t> pcm;
    for (int f = 0; f < 3000; ++f) {
        pcm.push_back(static_cast<std::int16_t>(1000 + (f * 37) % 20000));
        pcm.push_back(static_cast<std::int16_t>(-1200 - (f * 53) % 18000));
    }
    const auto clip = std::make_shared<gg::AudioClip>(gg::AudioClip::fromPcm16("Ramp", 22050, 2, pcm));
    const gg::VoiceStart voice{1, clip, 0, 0.8f, false};
    device->startVoice(voice);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device->isVoicePlaying(1) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(device->isVoicePlaying(1)) << "the voice never played out";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the buffer with its end is written
    const int frequency = device->frequency();
    device.reset();

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    std::vector<std::int16_t> written(raw.size() / 2);
    std::memcpy(written.data(), raw.data(), written.size() * 2);
    size_t start = 0;
    while (start + 1 < written.size() && written[start] == 0 && written[start + 1] == 0) start += 2;

    gg::VoiceMixer reference(frequency);
    reference.startVoice(voice);
    const int frames = static_cast<int>(std::ceil(3000.0 * frequency / 22050)) + 64;
    std::vector<float> mixed(static_cast<size_t>(frames) * 2);
    reference.mix(mixed.data(), frames);
    ASSERT_GE(written.size(), start + mixed.size()) << "the file ends before the voice does";
    for (size_t i = 0; i < mixed.size(); ++i) {
        const auto expected =
            static_cast<std::int16_t>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
        ASSERT_EQ(written[start + i], expected) << "sample " << i << " after the voice started";
    }
}

}  // namespace

/*
 * Drives audio sources through a real world and checks both sides of each playback: what the
 * source reports and which voices the output holds. Calls such as play, pause or a volume change
 * act on the source at once, while the output learns of them in the next world step, so the tests
 * step before they look at its voices. The first step after a play starts the sound at position 0
 * and later steps move it on, so n steps of 0.25 s leave a clip at (n - 1) * 0.25 s. Most tests
 * use a silent output; the last one compares mixed samples.
 */
#include "platform/media/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_support.h"
#include "platform/audio/mix_capture_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/core/world.h"
#include "platform/media/media_error.h"
#include "platform/media/wav_writer.h"

namespace {

using gg::AudioSource;
using gg::testing::toneClip;

// Gives a test its own world with a silent output already in place, so voices can be inspected
// without a sound device.
struct AudioSourceTest : ::testing::Test {
    gg::World world;
    // Not owned: it points into the output that the world's audio system holds, and is of use just
    // as long as that output stays set.
    gg::SilentAudioOutput* out = nullptr;

    AudioSourceTest() {
        auto o = std::make_unique<gg::SilentAudioOutput>();
        // The pointer has to be taken before the move, which leaves o null.
        out = o.get();
        gg::AudioSystem::of(world).setOutput(std::move(o));
    }
    // Builds the source on a hidden object, so its fields are set before it is first enabled. With
    // playWhenEnabled off, showing the object starts nothing and the test decides when to play.
    // Pass shown as false to keep the object hidden.
    AudioSource& source(const std::string& name, std::shared_ptr<gg::AudioClip> clip, bool shown = true) {
        auto& o = world.createObject(name);
        o.setActive(false);
        auto& s = o.addComponent<AudioSource>();
        s.playWhenEnabled = false;
        s.clip = std::move(clip);
        if (shown) o.setActive(true);
        return s;
    }
    // A step of 0.25 s is exact in binary, so sums of steps can be compared with clip lengths
    // without rounding drift.
    void step(int frames = 1, double dt = 0.25) {
        for (int i = 0; i < frames; ++i) world.step(dt);
    }
    // Volumes come in the order the output lists its voices. The tests compare that order too, so
    // a change to it breaks them.
    std::vector<float> outputVolumes() const {
        std::vector<float> v;
        for (auto& [id, voice] : out->voices()) v.push_back(voice.volume);
        return v;
    }
};

TEST_F(AudioSourceTest, PositionFollowsRealTimeEvenAtTimeScaleZero) {
    world.time().timeScale = 0;
    auto& s = source("Music", toneClip("Theme", 2));
    s.play();
    step();  // starts at this frame's audio pass
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.position(), 0.0);
    step(3);
    EXPECT_DOUBLE_EQ(s.position(), 0.75);
    EXPECT_EQ(world.time().time, 0.0);  // game time stood still
    ASSERT_EQ(out->voices().size(), 1u);
    EXPECT_EQ(out->voices().begin()->second.start.clip, s.clip);
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAtItsLengthUntilPlayedAgain) {
    auto& s = source("Sfx", toneClip("Ding", 1));
    s.play();
    // Four steps give positions 0, 0.25, 0.5 and 0.75; the fifth reaches the 1 s length and ends
    // the clip.
    step(4);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.position(), 0.75);
    step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.position(), static_cast<double>(s.clip->length()));  // exactly the length
    EXPECT_TRUE(out->voices().empty());
    step(3);
    EXPECT_EQ(s.position(), static_cast<double>(s.clip->length()));
    // Playing and position change within the call, but the output has no voice again until the
    // step below.
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.position(), 0.0);
    step();
    EXPECT_EQ(out->voices().size(), 1u);

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.position(), 0.0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndFollowsTheLoopFlag) {
    auto& s = source("Music", toneClip("Theme", 1));
    s.loop = true;
    s.play();
    // The first step starts the clip and the other five add 1.25 s, which wraps to 0.25 in a 1 s
    // loop.
    step(6);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.position(), 0.25);  // 1.25 s in
    ASSERT_EQ(out->voices().size(), 1u);
    EXPECT_TRUE(out->voices().begin()->second.start.loop);

    s.loop = false;  // the output is told, and the clip ends at the end of this round
    step();
    ASSERT_EQ(out->voices().size(), 1u);
    EXPECT_FALSE(out->voices().begin()->second.start.loop);
    // The changed voice carries the current position, 0.25 + 0.25, as its start, so the sound goes
    // on from there and not from 0. Two more steps then reach the end at 1.0.
    EXPECT_DOUBLE_EQ(out->voices().begin()->second.start.position, 0.5);
    step(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.position(), 1.0);
}

TEST_F(AudioSourceTest, PlayWhenEnabledStartsWheneverTheObjectIsShown) {
    auto& parent = world.createObject("Speaker");
    auto& child = world.createObject("Bgm", &parent);
    // Hiding the parent hides the child as well, so the source can be added and given its clip
    // before anything tries to play.
    parent.setActive(false);
    auto& s = child.addComponent<AudioSource>();
    s.clip = toneClip("Theme", 4);
    EXPECT_TRUE(s.playWhenEnabled);
    EXPECT_FALSE(s.isPlaying());
    // Playback begins inside this call, before any step.
    parent.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    step(3);
    EXPECT_DOUBLE_EQ(s.position(), 0.5);
    parent.setActive(false);  // hidden: silent
    EXPECT_FALSE(s.isPlaying());
    step();
    EXPECT_TRUE(out->voices().empty());
    parent.setActive(true);  // from the start again
    EXPECT_EQ(s.position(), 0.0);
    EXPECT_TRUE(s.isPlaying());

    // The counterpart: with playWhenEnabled off, showing the object leaves the source silent.
    auto& quiet = source("Quiet", toneClip("Theme", 4), false);
    quiet.object().setActive(true);
    EXPECT_FALSE(quiet.isPlaying());

    // Playing a hidden or disabled source is refused with a warning.
    gg::LogCapture log;
    quiet.object().setActive(false);
    quiet.play();
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_TRUE(log.contains(
        "AudioSource on 'Quiet': cannot play while the source is disabled or its object is hidden"));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheVolume) {
    auto& s = source("Sfx", toneClip("Theme", 4));
    s.play();
    const auto click = toneClip("Click", 0.5);
    const auto coin = toneClip("Coin", 1);
    s.playOneShot(click);
    s.playOneShot(coin, 0.5f);
    s.playOneShot(click);
    step();
    EXPECT_EQ(s.clip->name(), "Theme");  // one-shots leave the clip alone
    EXPECT_EQ(s.oneShotCount(), 3);
    // The clip's voice comes first, then the one-shots in the order they were played; the coin has
    // its own scale of 0.5.
    EXPECT_EQ(outputVolumes(), (std::vector<float>{1, 1, 0.5f, 1}));

    s.volume = 0.4f;  // at once, for every voice
    step();
    // A one-shot's scale multiplies the source's volume: the coin gets 0.5 * 0.4 = 0.2.
    EXPECT_EQ(outputVolumes(), (std::vector<float>{0.4f, 0.4f, 0.2f, 0.4f}));
    step();  // the clicks are over; the coin and the clip go on
    EXPECT_EQ(s.oneShotCount(), 1);
    EXPECT_EQ(out->voices().size(), 2u);
    EXPECT_TRUE(s.isPlaying());

    s.volume = 0;
    s.playOneShot(click);
    step();
    // Zero volume mutes voices but does not end them: the clip, the coin and the new click are
    // still there.
    EXPECT_EQ(outputVolumes(), (std::vector<float>{0, 0, 0}));

    s.pause();
    step(4);
    EXPECT_TRUE(s.isPaused());
    // Four paused steps add nothing to 0.75. The first step after resume counts in full and gives
    // 1.0, unlike the first step after play.
    EXPECT_DOUBLE_EQ(s.position(), 0.75);
    for (auto& [id, v] : out->voices()) EXPECT_TRUE(v.paused);
    s.resume();
    step();
    EXPECT_DOUBLE_EQ(s.position(), 1.0);

    s.stop();
    step();
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(out->voices().empty());
}

TEST_F(AudioSourceTest, SoundGoesOnAcrossSceneLoadsOnPersistentObjects) {
    gg::testing::MemoryAssets store;
    store.texts["Scenes/Next"] = R"({"objects": []})";
    world.setAssets(&store);
    auto& music = source("Music", toneClip("Theme", 10));
    auto& level = source("LevelSound", toneClip("Wind", 10));
    // Must come before the load, which removes objects not marked. After it, the reference to the
    // level's source may no longer be used.
    world.markPersistent(music.object());
    music.play();
    level.play();
    step(2);
    EXPECT_EQ(out->voices().size(), 2u);
    world.loadScene("Next");
    step(2);
    ASSERT_EQ(world.findComponents<AudioSource>().size(), 1u);
    EXPECT_TRUE(music.isPlaying());
    // Two steps before the load and two after give 0, 0.25, 0.5 and 0.75, so the load neither
    // restarts the music nor costs it time.
    EXPECT_DOUBLE_EQ(music.position(), 0.75);
    EXPECT_EQ(out->voices().size(), 1u);  // the level's sound went with its object
}

TEST_F(AudioSourceTest, ClipsLoadFromTemplatesAndLateOutputsCatchUp) {
    gg::testing::MemoryAssets store;
    world.setAssets(&store);
    store.bytes["Audio/Click"] = gg::encodeWav(*toneClip("x", 0.25, 2));
    store.bytes["Audio/Broken"] = {'R', 'I', 'F', 'F', 1, 2, 3};
    store.texts["Prefabs/Player"] = R"({"name": "Player", "components": [{"type": "AudioSource",
        "fields": {"clip": {"asset": "Audio/Click"}, "volume": 0.5, "loop": true}}]})";
    store.texts["Prefabs/Broken"] = R"({"name": "B", "components": [{"type": "AudioSource",
        "fields": {"clip": {"asset": "Audio/Broken"}}}]})";
    store.texts["Prefabs/Missing"] = R"({"name": "M", "components": [{"type": "AudioSource",
        "fields": {"clip": {"asset": "Audio/Nothing"}}}]})";

    // Takes the fixture's output away, so from here on the test reads lateOut and not out.
    gg::AudioSystem::of(world).setOutput(nullptr);
    auto* s = world.instantiate("Prefabs/Player").getComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip);
    EXPECT_EQ(s->clip->name(), "Click");
    EXPECT_EQ(s->clip->channels(), 2);
    EXPECT_FLOAT_EQ(s->clip->length(), 0.25f);
    EXPECT_TRUE(s->isPlaying());  // play when enabled, on by default
    step(2);
    // The source's position still advances without an output; the late one depends on that.
    EXPECT_EQ(gg::AudioSystem::of(world).voiceCount(), 0u);  // no output: nothing told

    auto late = std::make_unique<gg::SilentAudioOutput>();
    auto* lateOut = late.get();
    gg::AudioSystem::of(world).setOutput(std::move(late));
    step();
    ASSERT_EQ(lateOut->voices().size(), 1u);
    EXPECT_DOUBLE_EQ(lateOut->voices().begin()->second.start.position, 0.0);  // 0.5 s into a 0.25 s loop
    EXPECT_FLOAT_EQ(lateOut->voices().begin()->second.volume, 0.5f);

    try {
        world.instantiate("Prefabs/Broken");
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE() << "broken bytes loaded";
    } catch (const gg::TemplateError& e) {
        // The template's file, object and field come first, then the clip's own reason.
        const std::string what = e.what();
        for (const char* part : {"Prefabs/Broken: object 'B'", "field 'clip'", "Audio clip 'Audio/Broken'"})
            EXPECT_NE(what.find(part), std::string::npos) << what;
    }
    gg::LogCapture log;
    // A missing asset is milder than a broken one: the object is still made, with an empty clip
    // and two warnings.
    auto* missing = world.instantiate("Prefabs/Missing").getComponent<AudioSource>();
    EXPECT_EQ(missing->clip, nullptr);
    EXPECT_TRUE(log.contains("Audio clip 'Audio/Nothing': no .wav or .ogg file in the resource store"));
    // ... and where the template asked for it.
    EXPECT_TRUE(log.contains(
        "Prefabs/Missing: object 'M': field 'clip': no asset 'Audio/Nothing'; the field stays empty"))
        << ::testing::PrintToString(log.texts(gg::LogLevel::Warning));
}

// A run without a speaker never reads the samples of the clips it plays; an output that mixes reads
// them at the clip's first play and hears exactly what a clip decoded whole from the file holds.
TEST_F(AudioSourceTest, OnlyAnOutputThatMixesReadsAClipsSamples) {
    gg::testing::MemoryAssets store;
    world.setAssets(&store);
    const auto bytes = gg::encodeWav(*toneClip("x", 0.75, 2));
    store.bytes["Audio/Theme"] = bytes;
    store.texts["Prefabs/Radio"] = R"({"name": "Radio", "components": [{"type": "AudioSource",
        "fields": {"clip": {"asset": "Audio/Theme"}, "volume": 0.8}}]})";
    auto* s = world.instantiate("Prefabs/Radio").getComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip);
    EXPECT_FLOAT_EQ(s->clip->length(), 0.75f);
    step(2, 0.1);
    EXPECT_EQ(out->voices().size(), 1u);
    // The length was already known above, so it does not need the samples.
    EXPECT_FALSE(s->clip->samplesLoaded()) << "the silent output had the samples read";

    // Played from the start with a capture, the clip is read and heard as the same clip decoded whole,
    // as floats, from the same bytes.
    auto run = [&](bool fromTemplate, std::shared_ptr<gg::AudioClip>& clip) {
        gg::World w;
        w.setAssets(&store);
        auto capture = std::make_unique<gg::MixCaptureOutput>(1000);
        auto* heard = capture.get();
        gg::AudioSystem::of(w).setOutput(std::move(capture));
        AudioSource* radio = nullptr;
        if (fromTemplate) {
            radio = w.instantiate("Prefabs/Radio").getComponent<AudioSource>();
        } else {
            // The object is visible and the clip still empty when the source is added, so this
            // branch has to call play itself. The volume matches the template's, or the two mixes
            // would differ.
            radio = &w.createObject("Radio").addComponent<AudioSource>();
            radio->volume = 0.8f;
            const gg::AudioClip decoded = gg::AudioClip::fromWav("Theme", bytes);
            radio->clip = std::make_shared<gg::AudioClip>("Theme", decoded.frequency(), decoded.channels(),
                                                          decoded.floatSamples());
            radio->play();
        }
        for (int i = 0; i < 4; ++i) w.step(0.1);
        // Sharing the clip keeps it alive for the checks after this world is gone.
        clip = radio->clip;
        // The lambda returns by value, so the samples are copied out before the world and its
        // capture are destroyed.
        return heard->samples();
    };
    std::shared_ptr<gg::AudioClip> deferred, whole;
    const std::vector<float> a = run(true, deferred), b = run(false, whole);
    EXPECT_TRUE(deferred->samplesLoaded());
    // At 1000 stereo frames a second a 0.1 s step is 200 values, so this asks for more than two
    // steps of sound.
    ASSERT_GT(a.size(), 500u);
    EXPECT_EQ(a, b);
    // Two silent runs would also be equal. The tone is a ramp from 0 that reaches 0.15 after 0.3
    // s, or 0.12 at volume 0.8 before the mixer's own scaling.
    EXPECT_GT(*std::max_element(a.begin(), a.end()), 0.05f);
}

}  // namespace

// The game's effect sounds: the shipped clips, effects that sound when their object is shown, and
// the end panel's win or loss sound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/services/end_panel_sfx.h"
#include "game/services/sfx_on_show.h"
#include "platform/anim/animator.h"
#include "tests/services/audio_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

using ::testing::ElementsAre;

// The shipped WAV files are decoded and measured directly, without an engine. The other tests load
// small scenes and show objects with setActive, because activation is what triggers SfxOnShow and
// EndPanelSfx. Whether a sound was played is read from the voices on the effect source and from
// the log lines of AudioManager. No frame is stepped after the scene starts, so voices started
// earlier in a test are still there to be counted.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundClips, TheShippedClipsAreSmallMonoAndClean) {
    for (const char* name : {"Music", "Click", "Pickup", "Bad", "Mud", "Upgrade", "Win", "Lose", "Bump"}) {
        SCOPED_TRACE(name);
        const auto bytes = readFile(std::string(GG_SOURCE_DIR) + "/assets/Audio/" + name + ".wav");
        ASSERT_FALSE(bytes.empty());
        const AudioClip clip = AudioClip::fromWav(name, bytes);
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_EQ(clip.frequency(), 22050);
        // The music loops for over a minute before it repeats; the effects are short.
        if (std::string(name) == "Music")
            EXPECT_GE(clip.length(), 60.0f);
        else
            EXPECT_LT(clip.length(), 7.0f);
        EXPECT_GT(clip.length(), 0.02f);
        float peak = 0;
        for (float s : clip.floatSamples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 1.0f);  // no clipping
        // Each clip starts and ends near silence, so none clicks and the music loops without a seam.
        EXPECT_LT(std::abs(clip.floatSamples().front()), 0.02f);
        EXPECT_LT(std::abs(clip.floatSamples().back()), 0.02f);
    }
}

Json effect(const std::string& name, int clip) {
    return {{"name", name},
            {"active", false},
            {"components", {{{"type", "SfxOnShow"}, {"fields", {{"clipIndex", clip}}}}}}};
}

TEST_F(AudioTest, AnEffectSoundsEachTimeItIsShown) {
    writeScene("Effects", {effect("Fx", 1)});
    run("Effects");
    SceneObject& fx = *world().findPath("Fx");
    fx.setActive(true);
    EXPECT_EQ(sfxSource().oneShotCount(), 1);
    fx.setActive(false);
    fx.setActive(true);
    EXPECT_EQ(sfxSource().oneShotCount(), 2);
    EXPECT_EQ(log.count("AudioManager:PlaySFXPickup"), 2);
    // The switch silences it.
    AudioManager::SetSoundOn(false);
    fx.setActive(false);
    fx.setActive(true);
    const auto voices = sfxSource().voices();
    // With the switch off the effect still starts a voice, the third, but at volume 0; the newest
    // voice is last in the list.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(sfxSource().voiceVolume(*voices.back()), 0.0f);
}

TEST_F(AudioTest, WithoutAnAudioManagerEffectsStayQuiet) {
    resources.write("Scenes/Level.json", Json{{"objects", Json::array({effect("Fx", 0)})}}.dump());
    // AudioManager::PlaySFX would throw in this scene, so the component has to cope with a missing
    // manager by itself. The empty log also rules out a reported error.
    run("Level");
    world().findPath("Fx")->setActive(true);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(AudioTest, TheEndPanelSoundsTheOutcomeOfTheRun) {
    resources.write(
        "Animations/TestRunner.json",
        R"({"flags": {"isDead": false, "isWin": false}, "entry": "Idle", "states": [{"name": "Idle"}]})");
    // This controller has no flags, so the scene holds a second Animator that says nothing about
    // the outcome.
    resources.write("Animations/TestProp.json", R"({"entry": "Idle", "states": [{"name": "Idle"}]})");
    writeScene(
        "End",
        {{{"name", "Runner"},
          {"components", {{{"type", "Animator"}, {"fields", {{"controller", "Animations/TestRunner"}}}}}}},
         {{"name", "Prop"},
          {"components", {{{"type", "Animator"}, {"fields", {{"controller", "Animations/TestProp"}}}}}}},
         {{"name", "WinPanel"},
          {"active", false},
          {"components", {{{"type", "EndPanelSfx"}, {"fields", {{"winClip", 0}, {"loseClip", 1}}}}}}}});
    run("End");
    // Drops the startup messages, such as the one for the music, so the list below holds the
    // panel's sounds alone.
    log.clear();
    SceneObject& panel = *world().findPath("WinPanel");
    panel.setActive(true);  // a win, or the debug key before any end
    panel.setActive(false);
    // isWin stays false throughout, so isDead decides. While it is false the panel plays winClip
    // 0, Click; once it is true, loseClip 1, Pickup.
    world().findPath("Runner")->getComponent<Animator>()->setBool("isDead", true);
    panel.setActive(true);
    EXPECT_THAT(log.texts(), ElementsAre("AudioManager:PlaySFXClick", "AudioManager:PlaySFXPickup"));
}

// Fruit eaten in quick succession climbs a scale, one semitone each, up to the cap; a pause or a
// hazard's sound starts the climb again. The log names the clip as it always does.
TEST_F(AudioTest, QuickPickupsRiseInPitchUntilAHazard) {
    auto rising = [](const std::string& name) {
        Json e = effect(name, 1);
        e["components"][0]["fields"]["pitchStep"] = 0.0595;
        e["components"][0]["fields"]["streakCap"] = 3;
        return e;
    };
    Json hazard = effect("Bad", 0);
    hazard["components"][0]["fields"]["breaksStreak"] = true;
    writeScene("Streak", {rising("Fruit"), hazard});
    run("Streak");
    SceneObject& fruit = *world().findPath("Fruit");
    std::vector<int> rates;
    auto eat = [&](SceneObject& fx) {
        fx.setActive(false);
        fx.setActive(true);
        rates.push_back(sfxSource().voices().back()->clip->frequency());
        frames(12);
    };
    for (int i = 0; i < 5; ++i) eat(fruit);
    eat(*world().findPath("Bad"));
    eat(fruit);
    frames(120);  // two seconds: the streak is over
    eat(fruit);
    const int base = 22050;
    auto up = [base](int steps) {
        return static_cast<int>(base * std::lround(std::pow(1.0595, steps) * 1000) / 1000);
    };
    EXPECT_THAT(rates, ElementsAre(base, up(1), up(2), up(3), up(3), 22050, base, base));
    EXPECT_EQ(log.count("AudioManager:PlaySFXPickup"), 7);
}

// Under the end panel's jingle the music is ducked; it comes back after it, to what the sound switch
// says by then.
TEST_F(AudioTest, TheMusicDucksUnderTheEndJingle) {
    writeScene(
        "Duck",
        {{{"name", "WinPanel"},
          {"active", false},
          {"components", {{{"type", "EndPanelSfx"}, {"fields", {{"winClip", 2}, {"loseClip", 2}}}}}}}});
    run("Duck");
    SceneObject& panel = *world().findPath("WinPanel");
    EXPECT_FLOAT_EQ(bgmSource().volume, 1.0f);
    panel.setActive(true);
    frames(60);
    EXPECT_FLOAT_EQ(bgmSource().volume, 0.25f);  // the 4-second tone plays
    frames(240);                                 // the tone's 4 s and the release
    EXPECT_FLOAT_EQ(bgmSource().volume, 1.0f);
    panel.setActive(false);
    panel.setActive(true);
    frames(60);
    AudioManager::SetSoundOn(false);
    frames(400);
    EXPECT_FLOAT_EQ(bgmSource().volume, 0.0f);
}

}  // namespace
}  // namespace gg::testing

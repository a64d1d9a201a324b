// The sound switch and the two players: stored values, volumes, the OnSwitch handlers, playing by
// index, persistence across scene loads and the errors of a scene set up wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/services/service_error.h"
#include "tests/services/audio_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Covers the four stored states of the switch: a missing key counts as on and is written back as
// 1, 1 stays on, 0 stays off, and 2 counts as off and is rewritten as 0.
TEST_F(AudioTest, TheStoredSwitchSetsBothVolumes) {
    struct Case {
        int stored;  // -1: absent
        bool on;
        int storedAfter;
    };
    for (const Case c : {Case{-1, true, 1}, Case{1, true, 1}, Case{0, false, 0}, Case{2, false, 0}}) {
        SCOPED_TRACE(c.stored);
        writeScene("Sound");
        // A stored value of -1 makes run() delete the key instead of writing it, so the first case
        // starts with no setting at all. Each pass boots the game again.
        run("Sound", c.stored);
        EXPECT_EQ(AudioManager::SoundOn(), c.on);
        // The fallback of -1 differs from both expected values, so a key that was never written
        // back would fail here.
        EXPECT_EQ(engine->prefs().getInt(AudioManager::kSoundOnKey, -1), c.storedAfter);
        EXPECT_EQ(sfxSource().volume, c.on ? 1.0f : 0.0f);
        EXPECT_EQ(bgmSource().volume, c.on ? 1.0f : 0.0f);
        // The music plays clip 0, looping, silent or not.
        EXPECT_TRUE(bgmSource().isPlaying());
        EXPECT_TRUE(bgmSource().loop);
        EXPECT_EQ(bgmSource().clip->name(), "Music");
        // run() clears the log just before the engine starts, so the count covers this start
        // alone, not the earlier cases.
        EXPECT_EQ(log.count("AudioManager:PlayBgmMusic"), 1);
        EXPECT_FALSE(sfxSource().loop);
        EXPECT_FALSE(sfxSource().playWhenEnabled);
    }
}

TEST_F(AudioTest, WritingTheSwitchStoresAppliesAndAnnouncesIt) {
    writeScene("Sound");
    run("Sound");
    std::vector<bool> seen;
    // Binding calls the handler at once with the current state, which gives the first true in the
    // list below; no key was stored, so sound starts on.
    AudioManager::BindEvent([&](bool on) { seen.push_back(on); });
    AudioManager::Switch();
    EXPECT_EQ(engine->prefs().getInt(AudioManager::kSoundOnKey), 0);
    EXPECT_EQ(bgmSource().volume, 0.0f);
    AudioManager::SetSoundOn(false);  // announced although unchanged
    AudioManager::Switch();
    EXPECT_EQ(sfxSource().volume, 1.0f);
    EXPECT_THAT(seen, ElementsAre(true, false, false, true));
}

TEST_F(AudioTest, BindingAHandlerCallsEveryHandlerAgain) {
    writeScene("Sound");
    run("Sound", 0);
    std::vector<std::string> calls;
    AudioManager::BindEvent([&](bool on) { calls.push_back(std::string("first ") + (on ? "on" : "off")); });
    AudioManager::BindEvent([&](bool on) { calls.push_back(std::string("second ") + (on ? "on" : "off")); });
    AudioManager::Switch();
    // The first binding gives one call, the second calls both handlers, and the switch from off to
    // on calls both again in binding order: 1 + 2 + 2 = 5 entries.
    EXPECT_THAT(calls, ElementsAre("first off", "first off", "second off", "first on", "second on"));
}

TEST_F(AudioTest, EffectsAndMusicPlayByIndex) {
    writeScene("Sound");
    run("Sound");
    AudioManager::PlaySFX(1);
    AudioManager::PlaySFX(1);
    EXPECT_EQ(sfxSource().oneShotCount(), 2);  // one-shots overlap
    EXPECT_EQ(sfxSource().clip, nullptr);      // and leave the source's clip alone
    // The clip name follows the prefix without a separator. Index 1 is Pickup in the fixture's
    // default effect list.
    EXPECT_EQ(log.count("AudioManager:PlaySFXPickup"), 2);
    log.clear();
    // Index 3 is the first one past the end of the effect list, as 2 is for the two music clips
    // below. An index that is too large is ignored, while a negative one throws.
    AudioManager::PlaySFX(3);  // three clips: nothing, no log
    SFXManager::Play(7);
    BGMManager::PlayBgmClip(2);
    EXPECT_EQ(sfxSource().oneShotCount(), 2);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_THROW(AudioManager::PlaySFX(-1), ServiceError);
    AudioManager::PlayBgm(1);
    EXPECT_EQ(bgmSource().clip->name(), "Tone4s");
    // No frame is stepped after PlayBgm, so the new clip must stand exactly at its start.
    EXPECT_EQ(bgmSource().position(), 0.0);
    // The log was cleared before the out-of-range calls, so this also shows that the rejected -1
    // logged nothing.
    EXPECT_THAT(log.texts(), ElementsAre("AudioManager:PlayBgmTone4s"));
}

TEST_F(AudioTest, WithoutAManagerThePlayersStillWork) {
    resources.write(
        "Scenes/Bare.json",
        Json{{"objects", Json::array({player("SFX", "SFXManager", "clip_list", {"Audio/Click"})})}}.dump());
    run("Bare");
    // The AudioManager calls need a manager in the scene and throw without one, whereas
    // SFXManager::Play reaches its player directly.
    EXPECT_THROW(AudioManager::PlaySFX(0), ServiceError);
    EXPECT_THROW(AudioManager::Switch(), ServiceError);
    SFXManager::Play(0);
    EXPECT_EQ(SFXManager::shared().Instance->audiosource->oneShotCount(), 1);
    BGMManager::PlayBgmClip(0);  // no music player: nothing
}

TEST_F(AudioTest, PlayersOutliveSceneLoadsAndTheFirstStaysTheInstance) {
    writeScene("Sound");
    resources.write("Scenes/Other.json", R"({"objects": [{"name": "Thing"}]})");
    run("Sound");
    BGMManager* first = BGMManager::shared().Instance.get();
    frames(3);
    world().loadScene("Other");
    frames(3);
    // Checked with ASSERT because bgmSource() dereferences Instance, and a null one would crash
    // the test instead of failing it.
    ASSERT_TRUE(BGMManager::shared().Instance);
    EXPECT_TRUE(bgmSource().isPlaying());
    EXPECT_GT(bgmSource().position(), 0.0);
    EXPECT_NE(world().findByName("SFX"), nullptr);
    // A second set of players: alive, but the first ones stay the instances.
    world().loadScene("Sound");
    EXPECT_EQ(BGMManager::shared().Instance.get(), first);
    int players = 0;
    // Adds the comparison as 0 or 1, counting root objects named BGM: the survivor of the first
    // load and the one just loaded.
    for (SceneObject* r : world().roots()) players += r->name() == "BGM";
    EXPECT_EQ(players, 2);
}

TEST_F(AudioTest, AMissingPlayerIsAnErrorAfterTheSwitchIsStored) {
    Json noSfx = manager();
    // Removes only the reference; components[0] is the AudioManager, the single component that
    // manager() writes.
    noSfx["components"][0]["fields"].erase("sfxManager");
    resources.write(
        "Scenes/Broken.json",
        Json{{"objects", Json::array({noSfx, player("BGM", "BGMManager", "bgm_clip_list", {"Audio/Music"})})}}
            .dump());
    // Starts from 2 so that the write is visible: the 0 read at the end shows the value was
    // normalised and stored although the setup then failed. The failure arrives as a logged error,
    // and run() returns normally.
    run("Broken", 2);
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("sfxManager is not set"));
    EXPECT_EQ(engine->prefs().getInt(AudioManager::kSoundOnKey), 0);
}

}  // namespace
}  // namespace gg::testing

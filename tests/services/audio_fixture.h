// The base of the sound tests: an engine on a fresh data folder with a per-test resource root (before
// the repository's assets) holding a scene of the two sound players, the AudioManager and any extra
// objects a test adds, plus a 4-second test tone; the log is captured. Every run is a clean game.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/audio_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/audio_synth.h"
#include "platform/media/wav_writer.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"
#include "tests/support/temp_folder.h"

using namespace gallop;

namespace gg::testing {

using Json = nlohmann::json;

inline Json clipRef(const std::string& path) {
    return {{"asset", path}};
}

class AudioTest : public ::testing::Test {
protected:
    test::TempFolder resources;
    test::GameHarness game;
    Engine* engine = nullptr;
    LogCapture log;

    void SetUp() override {
        // A 4-second tone, for progress and completion.
        const ToneSegment tone{Waveform::Sine, 4.0f, 440, 440, 0.3f};
        const auto bytes = encodeWav(synthesizeTones("Tone4s", 1000, std::span(&tone, 1)));
        resources.write("Audio/Tone4s.wav", std::string(bytes.begin(), bytes.end()));
    }
    void TearDown() override { game.shutDown(); }

    static Json player(const std::string& name, const std::string& type, const std::string& listField,
                       const std::vector<std::string>& clips) {
        Json list = Json::array();
        for (auto& c : clips) list.push_back(clipRef(c));
        return {
            {"name", name},
            {"components", {{{"type", "AudioSource"}}, {{"type", type}, {"fields", {{listField, list}}}}}}};
    }
    static Json manager() {
        return {{"name", "AudioManager"},
                {"components",
                 {{{"type", "AudioManager"},
                   {"fields", {{"sfxManager", {{"ref", "SFX"}}}, {"bgmManager", {{"ref", "BGM"}}}}}}}}};
    }
    // The scene "Scenes/<name>": the manager first (creation order puts the players before it), then
    // the players, then `extra` root objects.
    void writeScene(const std::string& name, std::vector<Json> extra = {},
                    std::vector<std::string> sfx = {"Audio/Click", "Audio/Pickup", "Audio/Tone4s"},
                    std::vector<std::string> bgm = {"Audio/Music", "Audio/Tone4s"}) {
        Json objects = Json::array({manager(), player("BGM", "BGMManager", "bgm_clip_list", bgm),
                                    player("SFX", "SFXManager", "clip_list", sfx)});
        for (auto& o : extra) objects.push_back(o);
        resources.write("Scenes/" + name + ".json", Json{{"objects", objects}}.dump(1));
    }
    // A new run of the game on the same data folder, loading `scene`.
    World& run(const std::string& scene, int storedSoundOn = -1) {
        game.options().scene = scene;
        game.options().resourceRoots = {resources.path().string(), test::GameHarness::assetsRoot()};
        engine = &game.boot();
        if (storedSoundOn >= 0)
            engine->prefs().setInt(AudioManager::kSoundOnKey, storedSoundOn);
        else
            engine->prefs().deleteKey(AudioManager::kSoundOnKey);
        log.clear();
        engine->start();
        return engine->world();
    }
    World& world() { return engine->world(); }
    void frames(int n, double step = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->stepFrame(step);
    }
    AudioSource& sfxSource() { return *SFXManager::shared().Instance->audiosource; }
    AudioSource& bgmSource() { return *BGMManager::shared().Instance->audiosource; }
};

}  // namespace gg::testing

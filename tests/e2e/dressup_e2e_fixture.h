// Headless runs of the shipped dress-up levels: the Main scene with a dress-up level shown, read and
// planned by the autoplay bot's dress-up planner (game/autoplay/dressup_planner.h), and the bot's
// closed-loop finger (game/autoplay/lane_finger.h) following the plan: it presses once to start the
// run and then drags every frame by what the steering needs to hold the planned lane.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/dressup_planner.h"
#include "game/autoplay/lane_finger.h"
#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/slide_controller.h"
#include "game/services/android_taptic.h"
#include "game/services/vibrator_manager.h"
#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"

using namespace gallop;

namespace gg::testing {

using autoplay::DressupEnd;
using Row = autoplay::DressupRow;
using TrackThing = autoplay::DressupThing;
using Plan = autoplay::DressupPlan;

class DressupLevelRun : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;

    test::GameHarness game;
    Engine* engine = nullptr;  // the harness's running game
    LogCapture log;
    UR_Lv2_PlayeController* c = nullptr;
    PathFollower* follower = nullptr;
    Ref<SlideController> steering;  // gone with its level once the panel's button moves on
    Track* track = nullptr;
    SceneObject* level = nullptr;
    autoplay::DressupLevelData levelData;
    std::vector<Row>& rows = levelData.rows;
    float& finishLine = levelData.finish;
    std::map<std::string, float>& stairs = levelData.stairs;  // tag -> distance

    void TearDown() override {
        game.shutDown();
        engine = nullptr;
    }

    // ---- input: the finger
    class Finger : public InputSource {
    public:
        DressupLevelRun* run = nullptr;
        void sample(int64_t frame, InputState& s) override {
            s.beginFrame();
            run->steer(frame, s);
        }
    };
    bool fingerOn = false;  // play() puts the finger on the screen
    bool pressed = false;
    static constexpr int kFramesBeforeTap = 2;
    int framesBeforeTap = 0;
    autoplay::LaneFinger finger;
    const Plan* playing = nullptr;
    std::vector<std::string> clicks;

    void steer(int64_t, InputState& s) {
        for (auto& path : clicks) s.clickUi(path);
        clicks.clear();
        if (!fingerOn) return;
        if (!pressed) {
            // A player taps once the first screen is up, and signs in first if the day's sign-in
            // opened over the start area.
            if (++framesBeforeTap < kFramesBeforeTap) return;
            pressed = true;
            if (const std::string signIn = autoplay::OpenSignInButton(engine->world()); !signIn.empty())
                s.clickUi(signIn);
            finger.press(s);
            return;
        }
        if (!steering) return;
        finger.steer(s, *steering, autoplay::DressupLateral(levelData, *playing, follower->distance),
                     static_cast<float>(kStep) * engine->world().time().timeScale *
                         engine->world().time().dips.upcoming(),
                     autoplay::DressupDistanceToHold(levelData, follower->distance) /
                         std::max(follower->speed * static_cast<float>(kStep), 1e-3f));
    }

    // ---- the level
    void boot(const std::string& levelName) {
        engine = &game.boot();
        auto finger = std::make_unique<Finger>();
        finger->run = this;
        engine->setInput(std::move(finger));
        // The player's level number picks the dress-up level, so it is the first one shown.
        const auto text = engine->resources().readText("Xml/LevelOrder1");
        ASSERT_TRUE(text.has_value());
        std::vector<std::string> names;
        const std::string key = "id=\"";
        for (size_t at = text->find(key); at != std::string::npos; at = text->find(key, at)) {
            at += key.size();
            const size_t end = text->find('"', at);
            names.push_back(text->substr(at, end - at));
        }
        const auto it = std::find(names.begin(), names.end(), levelName);
        ASSERT_NE(it, names.end()) << levelName << " is not in the level order";
        engine->prefs().setInt("LevelNumber", static_cast<int>(it - names.begin()) + 1);
        engine->start();
        LevelManager* manager = LevelManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->CurrentLevel(), nullptr);
        level = &manager->CurrentLevel()->object();
        ASSERT_EQ(level->parent(), manager->levelParent.get());
        const auto controllers = level->getComponentsInChildren<UR_Lv2_PlayeController>(true);
        ASSERT_EQ(controllers.size(), 1u);
        c = controllers[0];
        follower = c->fatherFollow->getComponent<PathFollower>();
        steering = c->self->getComponent<SlideController>();
        track = follower->track.get();
        ASSERT_TRUE(follower && steering.get() && track);
        readRows();
    }

    void frame() { engine->stepFrame(kStep); }

    void readRows() { levelData = autoplay::ReadDressupLevel(*level); }

    int conditionIndex(const SceneObject* o) const {
        if (o == c->ru1FollowCondition.get()) return 1;
        if (o == c->ru2FollowCondition.get()) return 2;
        if (o == c->ru3FollowCondition.get()) return 3;
        return 0;
    }

    // A plan that ends the run at `end`; at Step6 either clean with a score of 3 or 4, or muddy with 5
    // or more. Among such plans one that takes the most companions, then the best score.
    std::optional<Plan> plan(DressupEnd end, bool muddyAtFive = false) const {
        try {
            return autoplay::PlanDressup(levelData, {end, muddyAtFive, -1});
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    // Plays the plan from the first tap until the end panel opens; false if it never does.
    bool play(const Plan& p, int limitFrames = 60 * 90) {
        fingerOn = true;
        playing = &p;
        for (int i = 0; i < limitFrames; ++i) {
            frame();
            const bool still = engine->world().time().timeScale == 0;
            if (still && !wasFrozen) frozen.push_back(0);
            if (still) ++frozen.back();
            wasFrozen = still;
            if (lostAt < 0 && c->endCam->isShown()) lostAt = follower->distance;
            if (UIManagerNew::shared().winPanel && UIManagerNew::shared().winPanel->isShown()) {
                fingerOn = false;
                return true;
            }
        }
        fingerOn = false;
        return false;
    }
    float lostAt = -1;        // the follower's distance when the loss camera came on
    std::vector<int> frozen;  // frames after which the game clock stood still, per photo stop
    bool wasFrozen = false;

    // The last lines of the log and where the runner got to, for failure messages.
    std::string story() const {
        std::string out = "runner at distance " + std::to_string(follower->distance) + ", score " +
                          std::to_string(c->totalCount) + "; last log lines:";
        const auto lines = log.texts();
        for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
            out += "\n  " + lines[i];
        return out;
    }

    // The score stair nearest to where the run was lost.
    std::string lostOnStair() const {
        std::string best;
        float gap = 1e9f;
        for (const auto& [tag, d] : stairs)
            if (std::abs(d - lostAt) < gap) gap = std::abs(d - lostAt), best = tag;
        return best;
    }
};

}  // namespace gg::testing

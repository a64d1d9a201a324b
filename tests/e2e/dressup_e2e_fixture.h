// Headless runs of the shipped dress-up levels: the Main scene with a dress-up level shown, its rows
// read from the level itself (every trigger volume placed on the track), a lane plan that reaches a
// chosen end of the run, and a finger that follows the plan. The finger presses once to start the run
// and then drags every frame by what the steering needs to hold the planned lane, reading the
// steering's own state (a closed loop), so the run does not depend on tuned timings.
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
#include "tests/support/temp_folder.h"

namespace gg::testing {

// How a run ends: lost at one of the score stairs, or won.
enum class RunEnd { Step2, Step4, Step6, Won };

inline const char* endName(RunEnd e) {
    switch (e) {
        case RunEnd::Step2:
            return "Step2";
        case RunEnd::Step4:
            return "Step4";
        case RunEnd::Step6:
            return "Step6";
        case RunEnd::Won:
            return "won";
    }
    return "?";
}

// The band the stairs put a score in (with the mud still showing or not).
inline RunEnd bandOf(int score, bool muddy) {
    if (score < 2) return RunEnd::Step2;
    if (score == 2) return RunEnd::Step4;
    if (score == 3 || score == 4 || muddy) return RunEnd::Step6;
    return RunEnd::Won;
}

// One thing on the track that the runner may touch.
struct TrackThing {
    float distance = 0;
    float lane = 0;
    float halfWidth = 0;  // of its trigger volume, across the track
    std::string tag;
    SceneObject* object = nullptr;
};

// Things at about the same distance, met together.
struct Row {
    float distance = 0;
    std::vector<TrackThing> things;
    bool choice() const {
        return std::any_of(things.begin(), things.end(),
                           [](const TrackThing& t) { return t.halfWidth < 1.5f; });
    }
};

// A lane per row (rows without a choice keep the lane) and what it leads to.
struct Plan {
    std::vector<int> lanes;
    int score = 0;
    bool muddy = false;
    int conditions = 0;  // companions' condition objects taken
};

class DressupLevelRun : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;
    static constexpr float kRunnerHalfWidth = 0.4f;

    test::TempFolder data;
    std::unique_ptr<Engine> engine;
    LogCapture log;
    UR_Lv2_PlayeController* c = nullptr;
    PathFollower* follower = nullptr;
    Ref<SlideController> steering;  // gone with its level once the panel's button moves on
    Track* track = nullptr;
    SceneObject* level = nullptr;
    std::vector<Row> rows;
    float finishLine = 0;
    std::map<std::string, float> stairs;  // tag -> distance

    static void resetStatics() {
        LevelManager::ResetStatics();
        UIManagerNew::ResetStatics();
        VibratorManager::ResetStatics();
        AndroidTaptic::ResetStatics();
    }
    void TearDown() override {
        engine.reset();
        resetStatics();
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
    int targetLane = 0;
    bool fingerOn = false;  // play() puts the finger on the screen
    bool pressed = false;
    std::vector<std::string> clicks;

    void steer(int64_t, InputState& s) {
        for (auto& path : clicks) s.clickUi(path);
        clicks.clear();
        const float centre = 540.0f;
        if (!fingerOn) return;
        if (!pressed) {
            pressed = true;
            s.movePointer(vec2(centre, 900.0f));
            s.pressButton(0);
            return;
        }
        if (!steering || !steering->enabled() || steering->_proportion <= 0) return;
        // The drag this frame that makes the smoothed drag give the step towards the lane.
        const float x = steering->object().localPosition().x;
        const float error = targetLane * track->laneWidth - x;
        const float step = std::abs(error) < 0.02f ? 0.0f : std::clamp(error, -0.15f, 0.15f);
        const float f =
            std::clamp(static_cast<float>(kStep) * engine->world().time().timeScale * 15.0f, 0.0f, 1.0f);
        if (f <= 0) return;
        const float wanted = step / steering->_proportion;
        const float drag = (wanted - (1 - f) * steering->_slideDir) / f;
        s.movePointer(vec2(steering->_downPos + drag, 900.0f));
    }

    // ---- the level
    void boot(const std::string& levelName) {
        resetStatics();
        EngineOptions o;
        o.headless = true;
        o.dataDir = data.path().string();
        o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/assets"};
        engine = std::make_unique<Engine>(o);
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

    // Every trigger volume on the track, by its distance and lane (a trigger below a placed object
    // takes its parent's place), grouped into rows.
    void readRows() {
        std::vector<TrackThing> things;
        for (BoxCollider* box : level->getComponentsInChildren<BoxCollider>(true)) {
            SceneObject& o = box->object();
            if (!box->isTrigger || &o == c->self.get()) continue;
            TrackPlaced* at = o.getComponent<TrackPlaced>();
            if (!at && o.parent()) at = o.parent()->getComponent<TrackPlaced>();
            if (!at) continue;
            things.push_back({at->distance, at->lane, box->size.x * 0.5f, o.tag(), &o});
        }
        std::sort(things.begin(), things.end(),
                  [](const TrackThing& a, const TrackThing& b) { return a.distance < b.distance; });
        for (const TrackThing& t : things) {
            if (t.tag == "FinishLine") finishLine = t.distance;
            if (t.tag.rfind("Step", 0) == 0) {
                stairs[t.tag] = std::max(stairs[t.tag], t.distance);
                continue;
            }
            if (t.tag == "FinishLine") continue;
            if (rows.empty() || t.distance - rows.back().distance > 1.0f) rows.push_back({t.distance, {}});
            rows.back().things.push_back(t);
        }
    }

    bool touches(const TrackThing& t, int lane) const {
        return std::abs(t.lane - lane) * track->laneWidth < t.halfWidth + kRunnerHalfWidth;
    }
    static bool clean(const std::string& tag) {
        return tag == "Wings" || tag == "Hair" || tag == "Bow" || tag == "Clothes" || tag == "Shoes";
    }
    int conditionIndex(const SceneObject* o) const {
        if (o == c->ru1FollowCondition.get()) return 1;
        if (o == c->ru2FollowCondition.get()) return 2;
        if (o == c->ru3FollowCondition.get()) return 3;
        return 0;
    }

    // A plan that ends the run at `end`; at Step6 either clean with a score of 3 or 4, or muddy with 5
    // or more. Among
    // such plans one that takes the most companion conditions, then the best score.
    std::optional<Plan> plan(RunEnd end, bool muddyAtFive = false) const {
        struct State {
            int score;
            bool muddy;
            int taken;  // bits of the conditions taken
            auto operator<=>(const State&) const = default;
        };
        std::map<State, std::vector<int>> states{{{0, false, 0}, {}}};
        for (const Row& row : rows) {
            std::map<State, std::vector<int>> next;
            for (const auto& [s, lanes] : states) {
                for (int lane : {-1, 0, 1}) {
                    if (!row.choice() && lane != (lanes.empty() ? 0 : lanes.back())) continue;
                    State n = s;
                    bool blocked = false;
                    for (const TrackThing& t : row.things) {
                        if (!touches(t, lane)) continue;
                        if (t.tag == "Wall") blocked = true;
                        if (clean(t.tag)) {
                            n.score += 1;
                            n.muddy = false;
                            if (int k = conditionIndex(t.object)) n.taken |= 1 << k;
                        }
                        if (t.tag.rfind("Dirty", 0) == 0) n.score -= 1;
                        const bool disarmed = (t.object == c->slit1.get() && (n.taken & 2)) ||
                                              (t.object == c->slit2.get() && (n.taken & 4));
                        if (t.tag == "Slit" && !disarmed) n.score -= 1, n.muddy = true;
                    }
                    if (blocked) continue;
                    auto l = lanes;
                    l.push_back(lane);
                    next.emplace(n, std::move(l));
                }
            }
            states = std::move(next);
        }
        std::optional<Plan> best;
        for (const auto& [s, lanes] : states) {
            if (bandOf(s.score, s.muddy) != end) continue;
            if (muddyAtFive && (!s.muddy || s.score < 5)) continue;
            if (end == RunEnd::Step6 && !muddyAtFive && (s.muddy || s.score > 4)) continue;
            const int taken = __builtin_popcount(s.taken);
            if (!best || taken > best->conditions || (taken == best->conditions && s.score > best->score))
                best = Plan{lanes, s.score, s.muddy, taken};
        }
        return best;
    }

    // Plays the plan from the first tap until the end panel opens; false if it never does.
    bool play(const Plan& p, int limitFrames = 60 * 90) {
        fingerOn = true;
        size_t next = 0;
        for (int i = 0; i < limitFrames; ++i) {
            const float d = follower->distance;
            while (next < rows.size() && rows[next].distance + 1.0f < d) ++next;
            if (next < rows.size())
                targetLane = p.lanes[next];
            else
                targetLane = 0;
            frame();
            const bool still = engine->world().time().timeScale == 0;
            if (still && !wasFrozen) frozen.push_back(0);
            if (still) ++frozen.back();
            wasFrozen = still;
            if (lostAt < 0 && c->endCam->isShown()) lostAt = follower->distance;
            if (UIManagerNew::winPanel && UIManagerNew::winPanel->isShown()) {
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

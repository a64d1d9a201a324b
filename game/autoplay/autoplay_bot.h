// The autoplay bot: an input source that plays the game as a player would. When a runner level comes
// up it reads the level's pickups, hazards and gates from the live scene, plans lanes for the target
// and steers there with drags from the first tap; when the end panel shows it presses the next-level
// button and plans the next level the same way.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/runner_planner.h"
#include "platform/core/ref.h"
#include "platform/input/scripted_input.h"

namespace gg {
class LevelBehaviour;
class UR_PlayeController;
}  // namespace gg

namespace gg::autoplay {

struct AutoplayTarget {
    RunGoal goal = RunGoal::Win;
    int score = -1;  // a numeric target: the goal of its band, -1 when none
};

// "win", "lose-step2", "lose-step4", "lose-step6" or a score; throws std::invalid_argument otherwise.
AutoplayTarget ParseAutoplayTarget(const std::string& text);

// How a level went, as the bot saw it in the scene.
struct LevelOutcome {
    std::string level;    // the level's root name
    bool runner = false;  // false: a level the bot cannot steer (a dress-up level)
    int plannedScore = 0;
    std::string end;   // the gate where the runner stopped ("Step2", ...), "StepEnd" for a win, or empty
    float length = 0;  // the top step's distance along the track
    int pickups = 0;
    int64_t startFrame = 0, endFrame = -1;
    std::string error;  // why no plan was made
};

class AutoplayBot : public InputSource {
public:
    explicit AutoplayBot(AutoplayTarget target, int screenWidth = 1080);
    void sample(int64_t frame, InputState& state) override;

    // The plan of the level being played, and how many levels the bot has started.
    const RunPlan& plan() const { return plan_; }
    const RunScript& script() const { return script_; }
    int levelsStarted() const { return levelsStarted_; }
    const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }

private:
    void startLevel(int64_t frame, LevelBehaviour& level);
    void watchEnd(int64_t frame);

    AutoplayTarget target_;
    int screenWidth_;
    Ref<LevelBehaviour> level_;  // a safe reference: a new level may take the old one's address
    int64_t levelStart_ = 0;
    RunPlan plan_;
    RunScript script_;
    ScriptedInput steering_;
    int levelsStarted_ = 0;
    RunnerLevelData data_;
    Ref<UR_PlayeController> runner_;
    std::vector<LevelOutcome> outcomes_;
};

}  // namespace gg::autoplay

// The autoplay bot: an input source that plays the game as a player would. When a level comes up it
// reads the level from the live scene (a runner level's pickups, hazards and gates; a dress-up
// level's accessories, slits, walls, companions and stairs), plans lanes for the target, taps to start
// and steers in a closed loop (lane_finger.h); when the end panel shows it presses the next-level
// button and plans the next level the same way.
//
// Targets, on the two kinds of level:
//   target       runner level                          dress-up level
//   win          score 12+, clean: the top step        score 5+, clean, with the most companions
//   lose-step2   score 7 or less: stopped at Step2     score below 2: stopped at Step2
//   lose-step4   score 8 or 9: at Step4                score 2: at Step4
//   lose-step6   score 10 or 11: at Step6              score 3 or 4, clean: at Step6
//   lose-mud     as lose-step6                         score 5+ with mud on: at Step6
//   visible-fruit  steers for the fruit the camera shows  as win
//   a number N   as near N as the runner band of N     as near N as the dress-up band of N allows
//                allows (7-: Step2, 8-9: Step4,        (below 2: Step2, 2: Step4, 3-4: Step6,
//                10-11: Step6, 12+: a win)             5+: a win)
// A score is the level's own score, so the same number can end differently on the two kinds.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/dressup_planner.h"
#include "game/autoplay/lane_finger.h"
#include "game/autoplay/runner_planner.h"
#include "platform/core/ref.h"
#include "platform/input/input_state.h"

namespace gg {
class LevelBehaviour;
class World;
class UR_PlayeController;
class UR_Lv2_PlayeController;
}  // namespace gg

namespace gg::autoplay {

struct AutoplayTarget {
    RunGoal goal = RunGoal::Win;  // on a runner level
    int score = -1;               // a numeric target, -1 when none
    bool muddy = false;           // "lose-mud"
    bool visibleFruit = false;    // "visible-fruit": steers by what the camera shows (visible_fruit.h)
};

// The path of the daily panel's sign-in button while the panel is open over the start area (the day's
// first start), or empty. A press there is the panel's, so a player, and the bot, signs in first.
std::string OpenSignInButton(World& world);

// "win", "lose-step2", "lose-step4", "lose-step6", "lose-mud", "visible-fruit" or a score; throws
// std::invalid_argument otherwise.
AutoplayTarget ParseAutoplayTarget(const std::string& text);
// The target on a dress-up level.
DressupGoal DressupGoalOf(const AutoplayTarget& target);

// How a level went, as the bot saw it in the scene.
struct LevelOutcome {
    std::string level;    // the level's root name
    std::string kind;     // "runner", "dress-up", or empty: a level with neither controller
    bool runner = false;  // kind == "runner"
    int plannedScore = 0;
    int score = 0;       // the controller's score when the run ended
    bool muddy = false;  // dress-up: the plan ends with mud on
    int companions = 0;  // dress-up: companions the plan takes along
    std::string end;     // the stair where the run stopped ("Step2", ...), "StepEnd" for a win, or empty
    float length = 0;    // the top step's distance along the track
    int pickups = 0;
    int64_t startFrame = 0, endFrame = -1, panelFrame = -1;
    std::string error;  // why no plan was made
};

class AutoplayBot : public InputSource {
public:
    static constexpr int kTapDelay = 30;    // frames from a level's arrival to the first tap
    static constexpr int kClickDelay = 30;  // frames from the end panel to the next-level button

    explicit AutoplayBot(AutoplayTarget target, int screenWidth = 1080);
    void sample(int64_t frame, InputState& state) override;

    // The plan of the runner or dress-up level being played, and how many levels the bot has started.
    const RunPlan& plan() const { return plan_; }
    const DressupPlan& dressupPlan() const { return dressupPlan_; }
    int levelsStarted() const { return levelsStarted_; }
    const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }

private:
    void startLevel(int64_t frame, LevelBehaviour& level);
    void steer(InputState& state);
    void watchEnd(int64_t frame);

    AutoplayTarget target_;
    int screenWidth_;
    Ref<LevelBehaviour> level_;  // a safe reference: a new level may take the old one's address
    int64_t levelStart_ = 0;
    bool playing_ = false;  // a plan is made and the run is to be steered
    int64_t clickAt_ = -1;
    LaneFinger finger_;
    int levelsStarted_ = 0;
    RunnerLevelData data_;
    RunPlan plan_;
    DressupLevelData dressup_;
    DressupPlan dressupPlan_;
    Ref<UR_PlayeController> runner_;
    Ref<UR_Lv2_PlayeController> dresser_;
    std::vector<LevelOutcome> outcomes_;
};

}  // namespace gg::autoplay

// The autoplay planner: from a runner level's data it chooses a lane for each row of pickups so that the
// run ends as asked (a win, or a loss at a given gate), then writes the drags that steer that plan as
// a scripted input (platform/input/scripted_input.h), with the log lines the run must print and the
// frames at which its end comes.
//
// Rows are pickups close together along the track. Between two rows the runner may change lanes if
// there is room at the level's speed; inside a row's reach it holds its lane. The bot steers a plan
// in a closed loop (lane_finger.h). ScriptRun writes a plan as a fixed script instead (the shipped
// input scripts): its drags are worked out by running the steering's own arithmetic ahead of the
// game, frame by frame, with the run along the track and its mud slowdowns.
#pragma once
#include <string>
#include <vector>

#include "game/autoplay/runner_level_data.h"
#include "game/framework/game_namespace.h"

namespace gallop::autoplay {

enum class RunGoal { Win, LoseAtStep2, LoseAtStep4, LoseAtStep6 };
const char* GoalName(RunGoal goal);
// The step trigger where such a run ends: "Step2", "Step4", "Step6", or "StepEnd" for a win.
const char* GateOf(RunGoal goal);

struct RunPlan {
    struct Row {
        float start = 0, end = 0;  // distance of its first pickup, and how far its last one may sway
        float reach = 0;           // how far before start and after end a pickup can be touched
        std::vector<int> pickups;  // indices into the level's pickups
    };
    std::vector<Row> rows;
    std::vector<int> lanes;     // -1, 0 or 1 for each row
    std::vector<int> contacts;  // pickups touched, in order
    int finalScore = 0;
};

// Throws when no plan reaches the goal. With `wantScore` set, the plan ends as near that score as the
// goal allows.
RunPlan PlanRun(const RunnerLevelData& level, RunGoal goal, int wantScore = -1);

struct RunScript {
    std::string text;                      // the scripted input
    std::vector<std::string> expectedLog;  // pickup, stage and finish lines in order
    int tapFrame = 0;
    int endFrame = 0;    // the frame of the gate that stops the run, or of the top step
    int panelFrame = 0;  // when the end panel shows
    int clickFrame = 0;  // when the script presses the next-level button
    bool win = false;
};

// The lane the plan steers for at `distance` along the track: a row's lane until the runner is past
// its reach, then the next row's; the centre after the last row.
float PlannedLateral(const RunnerLevelData& level, const RunPlan& plan, float distance);

// How far along the track from `distance` the next row's reach begins (widened by `margin`), where the
// lane must be held; 0 inside one, a large number when none is ahead.
float RunnerDistanceToHold(const RunPlan& plan, float distance, float margin = 0.5f);

// The pickup, stage and finish lines the planned run logs, in order.
std::vector<std::string> ExpectedRunLog(const RunnerLevelData& level, const RunPlan& plan);

inline constexpr const char* kNextLevelButton = "InLevelUI/WinPanel/NextButton";

RunScript ScriptRun(const RunnerLevelData& level, const RunPlan& plan, int screenWidth = 1080,
                    int tapFrame = 30);

}  // namespace gallop::autoplay

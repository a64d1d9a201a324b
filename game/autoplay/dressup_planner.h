// The autoplay planner of the dress-up levels. It reads the level as it stands in the scene (every
// trigger volume placed on the track, grouped into rows across the three lanes), and chooses one lane
// per row so that the run ends as asked: at a stair band, won, or lost at "Step6" with mud still on.
//
// The model of a row: a clean accessory raises the score by one and washes the mud off, a dirty one
// lowers it, a slit lowers it and leaves mud, a wall stops the run (never planned). A companion joins
// when the runner crosses its meeting zone after touching its condition object (a touched pickup goes,
// clean or dirty), and its joining disarms the lava slit ahead of it. Rows wider than a lane (meeting
// zones, lava slits, photo stops) are met in any lane; between rows the lane may change.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"

namespace gg {
class SceneObject;
}  // namespace gg

namespace gallop::autoplay {

// The ends of a dress-up run: a score below 2 stops at "Step2", exactly 2 at "Step4", 3 or 4 (or any
// score with mud on) at "Step6"; 5 or more and clean wins.
enum class DressupEnd { Step2, Step4, Step6, Won };
DressupEnd DressupBand(int score, bool muddy);
const char* DressupEndName(DressupEnd end);  // "Step2", "Step4", "Step6", "StepEnd"

struct DressupThing {
    float distance = 0;
    float lane = 0;
    float halfWidth = 0;  // of its trigger volume, across the track
    std::string tag;
    int condition = 0;   // 1-3: this is that companion's condition object
    int disarmedBy = 0;  // 1 or 2: the companion whose joining disarms this slit
    int companion = 0;   // 1-3: the meeting zone of that companion
};

struct DressupRow {
    float distance = 0;
    std::vector<DressupThing> things;
    bool choice() const;  // holds something narrower than the track: the lane matters
};

struct DressupLevelData {
    std::string rootName;
    float laneWidth = 1.2f;
    float runnerHalfWidth = 0.4f;
    float finish = 0;
    std::map<std::string, float>
        stairs;  // "Step", "Step2", "Step4", "Step6", "StepEnd": the farthest of each
    std::vector<DressupRow> rows;
    int pickups = 0;  // accessories and slits
};

// Reads the level under `root` (its dress-up controller and everything placed on its track).
DressupLevelData ReadDressupLevel(SceneObject& root);

struct DressupGoal {
    DressupEnd end = DressupEnd::Won;
    bool muddy = false;  // with Step6: lost with mud on and a score of 5 or more
    int score = -1;      // as near this score as the end allows; -1: the plan's own preference
};

struct DressupPlan {
    std::vector<int> lanes;  // -1, 0 or 1 for each row
    int score = 0;
    bool muddy = false;
    int companions = 0;  // companions that join
};

// Among the plans that reach the goal, one with the most companions, then (without a wanted score)
// the best score for a win and the middle of the band for a loss. Throws when none reaches it.
DressupPlan PlanDressup(const DressupLevelData& level, const DressupGoal& goal);

// The planned sideways position at `distance` along the track: a row's lane is held until the runner is
// one unit past it, then the next row's lane is steered for; the centre after the last row.
float DressupLateral(const DressupLevelData& level, const DressupPlan& plan, float distance);

// How far along the track from `distance` the next stretch begins where the lane must be held: from
// `before` ahead of a row that asks for a lane (its reach, and room to recover) to `after` past it.
// 0 inside one; a large number when none is ahead.
float DressupDistanceToHold(const DressupLevelData& level, float distance, float before = 2.0f,
                            float after = 1.0f);

}  // namespace gallop::autoplay

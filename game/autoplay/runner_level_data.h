// What the autoplay bot needs to know of a shipped runner level, read from the level as it stands in
// the scene: the pickups (distance along the track, sideways offset, tag, reach), the speeds, the
// steering settings and where the finish line and the gated steps are.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"

namespace gg {
class SceneObject;
}  // namespace gg

namespace gallop::autoplay {

struct RunnerPickup {
    float distance = 0;   // along the track
    float lateral = 0;    // sideways, in scene units, positive to the right
    float halfDepth = 0;  // reach of its box along the track (a spinning box reaches its half diagonal)
    float minReach = 0;   // sideways distances below this always touch the runner...
    float maxReach = 0;   // ...and above this never do
    float sway = 0;       // how far it sways on along the track (0: it stays)
    std::string tag;      // "Fruit", "Mushroom" or "Slit"
};

struct RunnerLevelData {
    std::string rootName;
    float speed = 0, mudSpeed = 0;
    float laneWidth = 1, widthLimit = 0, slideSpeed = 0.4f;
    float runnerHalfDepth = 0.5f, runnerHalfWidth = 0.4f;
    float finish = 0;
    std::map<std::string, float> steps;  // trigger distance of "Step2", "Step4", "Step6", "StepEnd"
    float stepHalfDepth = 0.2f;
    std::vector<RunnerPickup> pickups;  // by distance
};

// Reads the level under `root` (its runner controller, steering, track and pickups).
RunnerLevelData ReadRunnerLevel(SceneObject& root);

}  // namespace gallop::autoplay

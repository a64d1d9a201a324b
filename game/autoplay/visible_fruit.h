// The "visible fruit" target: steering as a first-time player does, from what the screen shows and
// nothing else. Each frame it looks at the pickups that lie ahead within the view of the camera that
// shows, weighs each lane by the fruit it would eat (+1) and the mushrooms and mud it would touch
// (-1, weighed heavier; a hazard just ahead also counts against the lanes across it), nearer ones
// counting more, and steers for the best lane. It does not know
// the level's layout beyond the view, nor the gates' rules.
#pragma once

#include "game/framework/game_namespace.h"

namespace gg {
class SceneObject;
class World;
}  // namespace gg

namespace gallop::autoplay {

struct VisibleFruitSight {
    float ahead = 18.0f;        // how far along the track a player reads the pickups
    float hazardWeight = 3.0f;  // a mushroom or mud counts this much against a fruit
    float crossing = 3.0f;      // how near a hazard must be to count against the lanes beyond it too
    float alongside = 1.0f;     // how far behind the runner's middle a hazard may still be touched
};

// The runner's local x to steer for, given where the runner is along the track and sideways.
float VisibleFruitLateral(World& world, SceneObject& levelRoot, float runnerDistance, float runnerX,
                          float laneWidth, VisibleFruitSight sight = {});

}  // namespace gallop::autoplay

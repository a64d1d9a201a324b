// A fruit on the track: spins, bobs and optionally sways on real time (it keeps moving while the game
// is paused). It sets its motion up every time it is switched on; the runner controller eats it.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_handle.h"

namespace gallop {

class Fruit : public Behaviour {
public:
    vec3 endPos{0.0f};  // lower end of the bob
    vec3 offsetY{0.0f, 1.0f, 0.0f};
    bool canMove = false;         // sways along the track to moveEndPos and back
    Ref<SceneObject> moveEndPos;  // the sway's end marker, placed as a child in the template
    vec3 startPos{0.0f};
    TweenHandle s;  // the sway sequence

    void switchedOn() override;
    void destroyed() override;
};

}  // namespace gallop

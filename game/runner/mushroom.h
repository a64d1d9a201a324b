// A poisonous mushroom on the track: spins, bobs and optionally sways on real time, set up once before
// its first frame; the runner controller eats it.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_handle.h"

namespace gallop {

class Mushroom : public Behaviour {
public:
    vec3 endPos{0.0f};
    vec3 offsetY{0.0f, 1.0f, 0.0f};
    bool canMove = false;
    Ref<SceneObject> moveEndPos;
    vec3 startPos{0.0f};
    TweenHandle s;

    void beforeFirstFrame() override;
    void everyFrame() override {}
    void destroyed() override;
};

}  // namespace gallop

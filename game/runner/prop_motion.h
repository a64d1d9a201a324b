// A self-contained moving prop for levels whose controller leaves the touched object alone (the
// dress-up accessories): spins (when isRotate) and bobs on game time, sways on real time, and on
// contact with the player shrinks and is hidden 0.31 seconds later, once.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_handle.h"

namespace gallop {

class PropMotion : public Behaviour {
public:
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kHideDelay = 0.31f;

    vec3 propEndPos{0.0f};
    vec3 propOffsetY{0.0f, 1.0f, 0.0f};
    bool propCanMove = false;
    Ref<SceneObject> propMoveEndPos;
    vec3 propStartPos{0.0f};
    TweenHandle propS;
    bool isRotate = true;

    void beforeFirstFrame() override;
    void triggerEntered(Collider& other) override;
    void destroyed() override;

    Routine IEShrink();
    void SetActiveFalseProp();
};

}  // namespace gallop

// ObjectBase: the behaviour every pooled object carries. Showing it marks it busy and schedules its
// automatic hide on the object's single delay (DelayExtend::Delay); the hide frees it for reuse.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace gallop {

class ObjectBase : public Behaviour {
public:
    void created() override;

    // Shows the object under `parent` at `pos` (local to `parent` when `isLocalPos`, world otherwise),
    // at uniform `scale` unless it is -1 or less, and hides it back under `initParent` after `duration`
    // seconds of game time. A duration of 0 or less never hides it.
    virtual void ShowInParnet(SceneObject* parent, vec3 pos, bool isLocalPos, float scale, float duration);
    // Shows the object where it is, at world position `pos`, and hides it after `duration` seconds.
    virtual void Show(vec3 pos, float scale, float duration);

    // Free for reuse: not marked shown and not shown in the scene.
    bool isFree() const { return !active && !object().isShown(); }

    Ref<SceneObject> initParent;
    bool active = false;
};

}  // namespace gallop

/*
 * Runs the timed life of a reusable object: each show activates it, sets `active` and books a
 * callback that undoes both. `created` must run before the first `ShowInParnet`, since it records
 * the parent that the callback goes back to.
 */
#include "game/framework/object_base.h"

#include "game/framework/delay_extend.h"
#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(ObjectBase, Behaviour, "ObjectBase") {
    t.field("initParent", &ObjectBase::initParent).field("active", &ObjectBase::active);
}

void ObjectBase::created() {
    initParent = Ref<SceneObject>(object().parent());
}

void ObjectBase::ShowInParnet(SceneObject* parent, vec3 pos, bool isLocalPos, float scale, float duration) {
    object().setActive(true);
    active = true;
    // The parent must change before the position is set, because a local `pos` is measured from
    // the new parent.
    object().setParent(parent, true);
    if (isLocalPos)
        object().setLocalPosition(pos);
    else
        object().setPosition(pos);
    if (scale > -1) object().setLocalScale(vec3(scale));
    // The callback may outlive the object, so it tests this reference before touching anything.
    Ref<ObjectBase> self(this);
    DelayExtend::Delay(this, duration, [self] {
        if (!self) return;
        self->object().setParent(self->initParent.get(), true);
        self->object().setActive(false);
        self->active = false;
    });
}

void ObjectBase::Show(vec3 pos, float scale, float duration) {
    object().setActive(true);
    active = true;
    object().setPosition(pos);
    if (scale > -1) object().setLocalScale(vec3(scale));
    Ref<ObjectBase> self(this);
    DelayExtend::Delay(this, duration, [self] {
        if (!self) return;
        self->object().setActive(false);
        self->active = false;
    });
}

}  // namespace gallop

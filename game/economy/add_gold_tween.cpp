#include "game/economy/add_gold_tween.h"

#include <stdexcept>

#include "game/framework/delay_extend.h"
#include "game/framework/game_namespace.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

GG_REGISTER(AddGoldTween, Behaviour, "AddGoldTween") {
    t.field("GoldsRect", &AddGoldTween::GoldsRect).field("canstart", &AddGoldTween::canstart);
}

namespace {
Tween anchoredTween(UiRect& r, vec2 to, float duration) {
    Ref<UiRect> ref(&r);
    return Tween::ofVec2(
        TweenTarget::of(r.object()), [ref] { return ref ? ref->anchoredPosition() : vec2(0.0f); },
        [ref](const vec2& p) {
            if (ref) ref->setAnchoredPosition(p);
        },
        to, duration);
}
}  // namespace

void AddGoldTween::created() {
    shared().addgoldtween = Ref<AddGoldTween>(this);
}

void AddGoldTween::StartTween(UiRect* InitTrans, UiRect* target) {
    if (!canstart) return;
    if (!InitTrans || !target)
        throw std::runtime_error("AddGoldTween on '" + object().path() +
                                 "': the start or target rectangle is missing");
    canstart = false;
    for (size_t k = 0; k < GoldsRect.size(); ++k) {
        UiRect* gold = GoldsRect[k].get();
        if (!gold) continue;
        gold->setLocalScale(vec3(1));
        gold->setWorldPosition(InitTrans->worldPosition());
        const vec2 at = gold->anchoredPosition();
        play(anchoredTween(*gold, vec2(at.x - 100 + 20 * static_cast<float>(k), at.y), kFanSeconds));
    }
    Ref<AddGoldTween> self(this);
    Ref<UiRect> to(target);
    DelayExtend::NewDelay(this, kFanSeconds, [self, to] {
        if (!self || !to) return;
        for (const Ref<UiRect>& gold : self->GoldsRect) {
            if (!gold) continue;
            gold->object().setParent(to->object().parent(), true);
            play(anchoredTween(*gold, to->anchoredPosition(), Random::range(0.5f, 1.0f)));
        }
    });
    DelayExtend::NewDelay(this, kBurstSeconds, [self] {
        if (self) self->reset(true);
    });
}

void AddGoldTween::switchedOff() {
    // Hiding the object ends the burst's delays; without this the burst could never start again. The
    // golds stay where they are (re-parenting while a subtree is being hidden is not safe); the next
    // burst places them anew.
    if (!canstart) reset(false);
}

void AddGoldTween::reset(bool reparent) {
    for (const Ref<UiRect>& gold : GoldsRect) {
        if (!gold || gold->object().isBeingDestroyed()) continue;
        // A flight still running would fight the next burst's fan; the gold is hidden anyway.
        killTweens(gold->object());
        if (reparent) gold->object().setParent(&object(), true);
        gold->setLocalScale(vec3(0));
    }
    canstart = true;
}

}  // namespace gallop

/*
 * Counts down each frame and, when the time runs out, starts a chain of four legs that scale the
 * element and move its anchored y. Leg starts both tweens of a leg together, and the completed
 * move calls Leg with the next index until index 4 ends the chain. The countdown restarts as a
 * chain begins, so loopbase must exceed the moves' total of 1.0 second to keep chains from
 * overlapping.
 */
#include "game/ui/ui_jump_tween.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

GG_REGISTER(UIJumpTween, Behaviour, "UIJumpTween") {
    t.field("delayTime", &UIJumpTween::delayTime)
        .field("loopbase", &UIJumpTween::loopbase)
        .field("scaleX", &UIJumpTween::scaleX)
        .field("scaleY", &UIJumpTween::scaleY)
        .field("hight", &UIJumpTween::hight)
        .field("active", &UIJumpTween::active);
}

namespace {
struct LegShape {
    bool up;
    float scaleDuration;
    Ease scaleEase;
    float moveDuration;
    Ease moveEase;
};
// In the last leg the scale outlasts the move, 0.3 seconds against 0.2, so the element is still
// settling when the chain has ended.
constexpr LegShape kLegs[4] = {{true, 0.3f, Ease::OutQuad, 0.3f, Ease::OutQuad},
                               {false, 0.2f, Ease::OutBack, 0.2f, Ease::Linear},
                               {true, 0.3f, Ease::OutQuad, 0.3f, Ease::OutQuad},
                               {false, 0.3f, Ease::OutBack, 0.2f, Ease::Linear}};
}  // namespace

void UIJumpTween::created() {
    rect = Ref<UiRect>(getComponent<UiRect>());
}

void UIJumpTween::beforeFirstFrame() {
    timer = delayTime;
}

void UIJumpTween::everyFrame() {
    if (!active) return;
    timer -= world().time().deltaTime;
    if (timer <= 0) {
        // Any overshoot is dropped: a timer at -0.02 becomes loopbase, not loopbase - 0.02.
        timer = loopbase;
        Tween();
    }
}

void UIJumpTween::Tween() {
    Leg(0);
}

void UIJumpTween::Leg(int leg) {
    UiRect* r = rect.get();
    if (!r || leg >= 4) return;
    const LegShape& shape = kLegs[leg];
    // Down legs return to a scale of 1, not to the scale the element had before the jump.
    const vec3 scale = shape.up ? vec3(scaleX, scaleY, 1) : vec3(1);
    play(tweenScale(r->object(), scale, shape.scaleDuration).ease(shape.scaleEase));
    // The target height is taken from where the element is as the leg starts.
    const float target = r->anchoredPosition().y + (shape.up ? hight : -hight);
    Ref<UiRect> ref = rect;
    Ref<UIJumpTween> self(this);
    play(gg::Tween::ofFloat(
             TweenTarget::of(r->object()), [ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
             [ref](const float& y) {
                 if (ref) ref->setAnchoredY(y);
             },
             target, shape.moveDuration)
             .ease(shape.moveEase)
             .onComplete([self, leg] {
                 // Only destruction breaks the chain here; clearing `active` lets a running jump
                 // finish.
                 if (self) self->Leg(leg + 1);
             }));
}

}  // namespace gallop

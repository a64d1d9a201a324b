/*
 * Moves one coin along its curve and ends the flight. Move resets the coin and sets its progress
 * to 0; each frame then draws it, advances the progress and, on reaching 1, lands it once, after
 * which updates do nothing until the next Move. The coin stays switched on while it fades, so the
 * pool cannot take it again for another 0.3 seconds.
 */
#include "game/economy/coin_tween.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

GG_REGISTER(CoinTween, Behaviour, "CoinTween") {
    t.field("accelerate", &CoinTween::accelerate);
}

void CoinTween::created() {
    image = Ref<UiImage>(getComponent<UiImage>());
}

void CoinTween::Move(int32_t index_, const vec3& startPos_, const vec3& midPos_, SceneObject* targetTrans_,
                     int32_t accelerate_, std::function<void()> onComplete_) {
    index = index_;
    startPos = startPos_;
    midPos = midPos_;
    targetTrans = Ref<SceneObject>(targetTrans_);
    // Without a target the curve ends where it began, so the coin swings towards the middle point
    // and back.
    lastTarget_ = targetTrans_ ? targetTrans_->position() : startPos_;
    accelerate = accelerate_;
    onComplete = std::move(onComplete_);
    object().setActive(true);
    // The last landing left the coin transparent and at double size.
    if (UiImage* img = image.get()) img->setColor(Color::white());
    object().setLocalScale(vec3(1));
    object().setPosition(startPos);
    tweenTimer = 0;
}

// The middle point pulls the curve without lying on it: at t = 0.5 the weights are 0.25, 0.5 and
// 0.25.
vec3 CoinTween::GetBezierPos(float t, const vec3& start, const vec3& center, const vec3& end) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * center + t * t * end;
}

void CoinTween::everyFrame() {
    if (tweenTimer == 1) return;
    if (SceneObject* target = targetTrans.get()) lastTarget_ = target->position();
    // Drawn with the progress before this frame's advance: the first frame shows the start point.
    object().setPosition(GetBezierPos(tweenTimer, startPos, midPos, lastTarget_));
    // At -1, coin 0 takes 1 second and coin 19, at speed 2.9, about 0.34, so coin 0 is the slowest
    // of a burst.
    const float speed =
        accelerate == -1 ? 1 + 0.1f * static_cast<float>(index) : static_cast<float>(accelerate);
    // The clamp gives exactly 1 at the end, which the equality tests here rely on.
    tweenTimer = clamp01(tweenTimer + world().time().deltaTime * speed);
    if (tweenTimer == 1) land();
}

void CoinTween::land() {
    // The grow and fade start before the landing callback, so a callback that fails still frees the coin.
    play(tweenScale(object(), vec3(kLandScale), kLandDuration));
    Ref<SceneObject> self(&object());
    Ref<UiImage> img = image;
    play(Tween::ofVec4(
             TweenTarget::of(object()), [img] { return img ? img->color.toVec4() : vec4(1.0f); },
             [img](const vec4& v) {
                 if (img) img->setColor(Color::fromVec4(v));
             },
             vec4(1, 1, 1, 0), kLandDuration)
             .onComplete([self] {
                 if (self) self->setActive(false);
             }));
    if (onComplete) onComplete();
}

}  // namespace gallop

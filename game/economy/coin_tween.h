// CoinTween: one flying coin. It follows a quadratic Bezier curve from a start point through a middle
// point to its target's current position, advancing its progress by frame time x speed, then calls its
// landing callback, grows and fades out, and switches itself off, which frees it for reuse.
#pragma once
#include <cstdint>
#include <functional>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_image.h"

namespace gallop {

class CoinTween : public Behaviour {
public:
    static constexpr float kLandScale = 2;
    static constexpr float kLandDuration = 0.3f;

    float tweenTimer = 0;  // progress 0..1; exactly 1 means landed
    vec3 startPos{0.0f};
    vec3 midPos{0.0f};
    Ref<SceneObject> targetTrans;
    int32_t index = 0;
    Ref<UiImage> image;
    std::function<void()> onComplete;
    int32_t accelerate = -1;  // progress per second; -1: 1 + 0.1 x index

    void created() override;
    // Starts a flight: switches the coin on, opaque white, scale 1, at `startPos`, progress 0.
    void Move(int32_t index, const vec3& startPos, const vec3& midPos, SceneObject* targetTrans,
              int32_t accelerate, std::function<void()> onComplete);
    void everyFrame() override;

    static vec3 GetBezierPos(float t, const vec3& start, const vec3& center, const vec3& end);

private:
    vec3 lastTarget_{0.0f};  // where the target was last seen, should it be destroyed in flight
    void land();
};

}  // namespace gallop

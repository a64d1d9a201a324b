// RunFeedback: what the player feels of the run's events, on top of the run's own effects. A
// mushroom or mud gives a short camera shake and a red flash; a transformation a burst of stars
// around the runner, a pop of the unicorn's model and a moment of slow motion; a dress-up wall that
// stops the runner a bump, a shake and, after a second standing still, an arrow that shows the way
// round; each with its haptic through VibratorManager.
// The shake moves the camera that shows and takes its offset back the next frame, and the pop scales
// only the model (not the body that touches pickups) and puts its scale back exactly. The slow motion
// is the one thing that changes the run: it is a dip of the game clock through the level (TimeDips),
// so a photo stop's freeze stays a freeze and leaving the level ends it.
#pragma once
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace gg {
class PathFollower;
}  // namespace gg

namespace gallop {

class RunFeedback : public Behaviour {
public:
    static constexpr float kShakeTime = 0.25f;
    static constexpr float kShakeAmplitude = 0.12f;  // scene units
    static constexpr float kFlashTime = 0.35f;
    static constexpr float kFlashAlpha = 0.42f;
    static constexpr float kBurstTime = 0.6f;
    static constexpr float kBurstRadius = 260.0f;  // screen pixels
    static constexpr float kHintDelay = 1.0f;      // seconds standing still before the arrow shows
    static constexpr float kSlowDepth = 0.3f;      // the game clock's speed as a transformation starts
    static constexpr float kSlowTime = 0.35f;      // real seconds until it is back to full speed
    static constexpr float kPopTime = 0.35f;
    static constexpr float kPopScale = 1.3f;  // the model's size at the top of the pop

    Ref<SceneObject> flash;               // a full-screen image, red
    std::vector<Ref<SceneObject>> burst;  // star images, thrown out on a transformation
    Ref<SceneObject> arrowHint;           // shown while a wall holds the runner
    int bumpClip = 7;                     // the effect clip of the wall

    void beforeFirstFrame() override;
    void everyFrame() override;

    void Hazard();
    void Transformed();
    void Blocked();

    float flashAlpha() const { return flashAlpha_; }
    bool shaking() const { return shakeLeft_ > 0; }
    bool popping() const { return popAge_ >= 0; }

private:
    void shakeCamera(float dt);
    void applyFlash();
    void showBurst(float dt);
    void watchWall(float dt);
    void pop(float dt);
    void endPop();

    float shakeLeft_ = 0;
    Ref<SceneObject> shaken_;  // the camera the offset is on
    vec3 offset_{0.0f};
    float flashLeft_ = 0, flashAlpha_ = 0;
    float burstAge_ = -1;
    vec2 burstAt_{0.0f};
    bool blocked_ = false;
    float stillFor_ = 0;
    int frame_ = 0;
    Ref<SceneObject> popped_;  // the model being popped, and its own scale
    vec3 popBase_{1.0f};
    float popAge_ = -1;
};

}  // namespace gallop

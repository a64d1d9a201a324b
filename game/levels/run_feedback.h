// RunFeedback: what the player feels of the run's events, on top of the run's own effects. A
// mushroom or mud gives a short camera shake and a red flash; a transformation a burst of stars
// around the runner; a dress-up wall that stops the runner a bump, a shake and, after a second
// standing still, an arrow that shows the way round; each with its haptic through VibratorManager.
// Nothing here changes the run: the shake moves the camera that shows and takes its offset back the
// next frame, and no game clock or random number is touched.
#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace gg {

class PathFollower;

class RunFeedback : public Behaviour {
public:
    static constexpr float kShakeTime = 0.25f;
    static constexpr float kShakeAmplitude = 0.12f;  // scene units
    static constexpr float kFlashTime = 0.35f;
    static constexpr float kFlashAlpha = 0.42f;
    static constexpr float kBurstTime = 0.6f;
    static constexpr float kBurstRadius = 260.0f;  // screen pixels
    static constexpr float kHintDelay = 1.0f;      // seconds standing still before the arrow shows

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

private:
    void shakeCamera(float dt);
    void applyFlash();
    void showBurst(float dt);
    void watchWall(float dt);

    float shakeLeft_ = 0;
    Ref<SceneObject> shaken_;  // the camera the offset is on
    vec3 offset_{0.0f};
    float flashLeft_ = 0, flashAlpha_ = 0;
    float burstAge_ = -1;
    vec2 burstAt_{0.0f};
    bool blocked_ = false;
    float stillFor_ = 0;
    int frame_ = 0;
};

}  // namespace gg

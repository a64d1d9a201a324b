/*
 * Turns run signals into short effects that play out over the following frames. The signal
 * handlers mostly set timers and starting values, and the per-frame update advances them and
 * writes the results to the camera, the images and the model. The shake and flash timers count
 * down to 0, while the burst and pop ages count up and use -1 for idle. All of them run on
 * unscaled time, so the slow motion started here does not stretch them. The camera offset and the
 * model's scale are temporary changes, each undone by the code that made it.
 */
#include "game/hud/run_feedback.h"

#include <algorithm>
#include <cmath>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/framework/game_namespace.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/levels/run_record.h"
#include "game/runner/ur_playe_controller.h"
#include "game/services/audio_manager.h"
#include "game/services/haptic_types.h"
#include "game/services/vibrator_manager.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/path/track.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

namespace {

void Haptic(HapticTypes type) {
    VibratorManager::Trigger(static_cast<int>(type));
}

// The runner of the level on screen, and where it is on the screen (its middle without a camera).
SceneObject* Runner(World&) {
    LevelManager* m = LevelManager::Instance();
    LevelBehaviour* level = m ? m->CurrentLevel() : nullptr;
    if (!level) return nullptr;
    if (auto* r = level->object().getComponentInChildren<UR_PlayeController>(true)) return r->self.get();
    if (auto* d = level->object().getComponentInChildren<UR_Lv2_PlayeController>(true)) return d->self.get();
    return nullptr;
}

// The follower is looked for on the runner's parent, not on the runner itself. A missing runner,
// parent or component gives null, which callers must expect.
PathFollower* FollowerOf(SceneObject* runner) {
    SceneObject* parent = runner ? runner->parent() : nullptr;
    return parent ? parent->getComponent<PathFollower>() : nullptr;
}

}  // namespace

void RunFeedback::beforeFirstFrame() {
    RunSignals::shared().OnScoreChanged.add(
        [this](int, int change) {
            // Only a loss counts as a hazard; a change of 0 would get the light haptic like a
            // gain.
            if (change < 0)
                Hazard();
            else
                Haptic(HapticTypes::LightImpact);
        },
        this);
    RunSignals::shared().OnTransformed.add([this] { Transformed(); }, this);
    RunSignals::shared().OnBlocked.add([this] { Blocked(); }, this);
    if (SceneObject* f = flash.get()) f->setActive(false);
    if (SceneObject* a = arrowHint.get()) a->setActive(false);
    for (const Ref<SceneObject>& b : burst)
        if (SceneObject* o = b.get()) o->setActive(false);
}

// The timers are set, not added to, so a second hit during a shake restarts it at full strength
// instead of making it longer.
void RunFeedback::Hazard() {
    shakeLeft_ = kShakeTime;
    flashLeft_ = kFlashTime;
    applyFlash();  // in this frame's picture already
    Haptic(HapticTypes::HeavyImpact);
}

void RunFeedback::Transformed() {
    burstAge_ = 0;
    burstAt_ = vec2(world().device().screenWidth * 0.5f, world().device().screenHeight * 0.4f);
    SceneObject* runner = Runner(world());
    if (Camera* cam = Camera::showing(world()); cam && runner) {
        // Aims one unit above the runner's position. A point behind the camera has no useful
        // screen position, so z must be positive or the default point stays.
        const vec3 s = cam->worldToScreen(runner->position() + vec3(0, 1, 0));
        if (s.z > 0) burstAt_ = vec2(s);
    }
    // Must come before the scale is read. A second transformation in mid-pop would otherwise store
    // the enlarged scale as the base, and the model would stay too big.
    endPop();
    if (SceneObject* model = runner ? runner->findChild("Model") : nullptr) {
        popped_ = model;
        popBase_ = model->localScale();
        popAge_ = 0;
    }
    LevelManager* m = LevelManager::Instance();
    if (LevelBehaviour* level = m ? m->CurrentLevel() : nullptr; level) level->DipTime(kSlowDepth, kSlowTime);
    Haptic(HapticTypes::Success);
}

// Only starts the watch for the arrow; the wait begins again from 0 with each wall, and watchWall
// decides when the arrow shows.
void RunFeedback::Blocked() {
    shakeLeft_ = kShakeTime;
    blocked_ = true;
    stillFor_ = 0;
    if (AudioManager::shared().Instance) AudioManager::PlaySFX(bumpClip);
    Haptic(HapticTypes::HeavyImpact);
}

void RunFeedback::everyFrame() {
    const float dt = world().time().unscaledDeltaTime;
    // The frame number drives the shake's phase, so it advances before the camera is moved.
    ++frame_;
    shakeCamera(dt);
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    applyFlash();
    showBurst(dt);
    watchWall(dt);
    pop(dt);
}

// Up and back within the pop's time, on the real clock so the slow motion does not stretch it.
void RunFeedback::pop(float dt) {
    if (popAge_ < 0) return;
    popAge_ += dt;
    SceneObject* model = popped_.get();
    // Ends the pop through endPop, so the final scale is the stored base and not a rounded value
    // of the sine. A model that has gone ends it too.
    if (!model || popAge_ >= kPopTime) return endPop();
    // Half a sine wave: the factor is 1 at the start, 1.3 at 0.175 s and back to 1 at 0.35 s.
    const float t = popAge_ / kPopTime;
    model->setLocalScale(popBase_ * (1.0f + (kPopScale - 1.0f) * std::sin(3.14159265f * t)));
}

// The age check means the scale is written back only while a pop is under way; an idle call leaves
// the model alone.
void RunFeedback::endPop() {
    if (SceneObject* model = popped_.get(); model && popAge_ >= 0) model->setLocalScale(popBase_);
    popped_.reset();
    popAge_ = -1;
}

void RunFeedback::applyFlash() {
    // Fades in a straight line: with 0.175 s of 0.35 s left, the alpha is 0.21. At 0 the image is
    // switched off, and its colour is left as it was.
    flashAlpha_ = kFlashAlpha * flashLeft_ / kFlashTime;
    if (SceneObject* f = flash.get()) {
        if (f->activeSelf() != (flashAlpha_ > 0)) f->setActive(flashAlpha_ > 0);
        if (auto* g = f->getComponent<UiGraphic>(); g && flashAlpha_ > 0) {
            Color c = g->color;
            c.a = flashAlpha_;
            g->setColor(c);
        }
    }
}

// The offset goes on the camera that shows and comes off it first thing next frame, so whatever
// moves the camera keeps its own placement.
void RunFeedback::shakeCamera(float dt) {
    // Subtracts the offset from the current position instead of restoring a saved one, so movement
    // made since the last frame survives. The camera is remembered because another one may be
    // showing by now.
    if (SceneObject* cam = shaken_.get()) cam->setLocalPosition(cam->localPosition() - offset_);
    shaken_.reset();
    offset_ = vec3(0.0f);
    if (shakeLeft_ <= 0) return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    Camera* cam = Camera::showing(world());
    if (!cam) return;
    // The strength falls with the time left: at 0.125 s it is half, at most 0.06 units sideways.
    // The two waves have different rates, so the path does not simply swing along one line.
    const float fade = shakeLeft_ / kShakeTime;
    const float f = static_cast<float>(frame_);
    offset_ = kShakeAmplitude * fade * vec3(std::sin(f * 2.3f), std::cos(f * 3.1f) * 0.6f, 0.0f);
    shaken_ = &cam->object();
    cam->object().setLocalPosition(cam->object().localPosition() + offset_);
}

void RunFeedback::showBurst(float dt) {
    if (burstAge_ < 0) return;
    burstAge_ += dt;
    const bool over = burstAge_ >= kBurstTime;
    const float t = std::min(burstAge_ / kBurstTime, 1.0f);
    // Fast at first, then slowing: halfway through, the stars have covered 0.75 of the radius, or
    // 195 pixels.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    for (size_t i = 0; i < burst.size(); ++i) {
        SceneObject* o = burst[i].get();
        if (!o) continue;
        o->setActive(!over);
        if (over) continue;
        // Spreads the stars evenly round a circle by their place in the list; with eight, they are
        // 45 degrees apart. An empty slot leaves a gap.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(burst.size());
        if (auto* rect = o->getComponent<UiRect>()) {
            rect->setWorldPosition(
                vec3(burstAt_ + kBurstRadius * out * vec2(std::cos(angle), std::sin(angle)), 0));
            rect->setLocalScale(vec3(1.2f - 0.7f * t));
        }
        if (auto* g = o->getComponent<UiGraphic>()) {
            Color c = g->color;
            c.a = 1.0f - t * t;
            g->setColor(c);
        }
    }
    // Reset only after the loop, so the last pass can hide every star before the burst goes idle.
    if (over) burstAge_ = -1;
}

// After a wall stops the runner: the arrow shows once it has stood still for a while, and goes as
// soon as it moves again or the run ends.
void RunFeedback::watchWall(float dt) {
    PathFollower* follower = blocked_ ? FollowerOf(Runner(world())) : nullptr;
    const bool still = follower && follower->speed == 0 && RunSignals::Running();
    // One frame of movement, a missing follower or the run's end cancels the watch. Standing still
    // later does not bring the arrow back until another wall blocks the runner.
    if (!still) blocked_ = false;
    stillFor_ = still ? stillFor_ + dt : 0;
    const bool show = still && stillFor_ >= kHintDelay;
    if (SceneObject* a = arrowHint.get(); a && a->activeSelf() != show) a->setActive(show);
}

GG_REGISTER(RunFeedback, Behaviour, "RunFeedback") {
    t.field("flash", &RunFeedback::flash)
        .field("burst", &RunFeedback::burst)
        .field("arrowHint", &RunFeedback::arrowHint)
        .field("bumpClip", &RunFeedback::bumpClip);
}

}  // namespace gallop

/*
 * Shows a run's score, progress and score changes by polling the level's controller each frame.
 * While a run is on, the controller and its related objects are found once per level and kept,
 * then the score is compared with the last one shown, and a difference starts a pop. Pops live in
 * a fixed set of labels, each paired by index with its own age and starting point. They move on
 * unscaled time even after the run ends, so labels already in flight can finish and hide.
 */
#include "game/hud/run_hud.h"

#include <algorithm>
#include <string>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/framework/game_namespace.h"
#include "game/levels/level_manager.h"
#include "game/levels/run_record.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/path/track.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace gallop {

namespace {

// The two controller kinds are tried in turn. A null controller fails both casts and scores 0.
int ScoreOf(Behaviour* controller) {
    if (auto* r = dynamic_cast<UR_PlayeController*>(controller)) return r->totalCount;
    if (auto* d = dynamic_cast<UR_Lv2_PlayeController*>(controller)) return d->totalCount;
    return 0;
}

}  // namespace

void RunHud::beforeFirstFrame() {
    // Gives each label a free state at the same index. popAt writes by that index, so this has to
    // run before the first pop.
    popState_.assign(pops.size(), Pop{});
    for (const Ref<SceneObject>& p : pops)
        if (SceneObject* o = p.get()) o->setActive(false);
    if (SceneObject* c = content.get()) c->setActive(false);
}

// The level's controller, follower and finish line, read again whenever a new level comes.
bool RunHud::findRun() {
    LevelManager* manager = LevelManager::Instance();
    LevelBehaviour* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return false;
    // The level object alone is not enough: if its controller has gone, or none was found, the
    // search runs again.
    if (level_.get() == &level->object() && controller_) return true;
    level_ = &level->object();
    controller_.reset();
    SceneObject& root = level->object();
    SceneObject* follow = nullptr;
    if (auto* r = root.getComponentInChildren<UR_PlayeController>(true)) {
        controller_ = r;
        runner_ = r->self;
        fx_ = r->fxPos;
        follow = r->fatherFollow.get();
        goal_ = kRunnerGoal;
    } else if (auto* d = root.getComponentInChildren<UR_Lv2_PlayeController>(true)) {
        controller_ = d;
        runner_ = d->self;
        fx_ = d->fxPos;
        follow = d->fatherFollow.get();
        goal_ = kDressupGoal;
    }
    follower_ = follow ? follow->getComponent<PathFollower>() : nullptr;
    // 0 stands for no finish line found. If several objects carry the tag, the last one listed
    // sets the distance.
    finish_ = 0;
    for (TrackPlaced* placed : root.getComponentsInChildren<TrackPlaced>(true))
        if (placed->object().tag() == "FinishLine") finish_ = placed->distance;
    // Starts from the score the controller already has, so a new level does not open with a pop
    // for the difference from the previous one.
    shownScore_ = ScoreOf(controller_.get());
    return controller_.get() != nullptr;
}

void RunHud::everyFrame() {
    // The order matters: without a run, the level is not searched at all.
    const bool on = RunSignals::Running() && findRun();
    if (SceneObject* c = content.get(); c && c->activeSelf() != on) c->setActive(on);
    if (on) update();
    movePops(world().time().unscaledDeltaTime);
}

void RunHud::update() {
    const int score = ScoreOf(controller_.get());
    // Changes within one frame merge into one pop: going from 3 to 5 shows a single "+2".
    if (score != shownScore_) popAt(score - shownScore_);
    shownScore_ = score;
    if (SceneObject* t = scoreText.get())
        if (auto* text = t->getComponent<UiText>())
            text->setText(std::to_string(score) + " / " + std::to_string(goal_));
    // The check on `finish_` prevents a division by zero, and the clamp holds the bar at full when
    // the follower runs past the line.
    if (PathFollower* f = follower_.get(); f && finish_ > 0)
        progress_ = std::clamp(f->distance / finish_, 0.0f, 1.0f);
    if (SceneObject* fill = progressFill.get())
        if (auto* rect = fill->getComponent<UiRect>()) {
            rect->anchorMax.x = progress_;
        }
}

void RunHud::popAt(int change) {
    if (pops.empty()) return;
    // Labels are taken in rotation without checking whether they are free. With three labels, a
    // fourth quick change restarts the first, even if it is still floating.
    const size_t i = nextPop_++ % pops.size();
    SceneObject* pop = pops[i].get();
    if (!pop) return;
    // Over the runner as the camera that shows sees it; the screen's middle without one.
    vec2 at(world().device().screenWidth * 0.5f, world().device().screenHeight * 0.45f);
    // The effect position is preferred, with the runner as fallback. The point is projected once,
    // so a pop keeps its starting place while the runner moves on.
    SceneObject* where = fx_ ? fx_.get() : runner_.get();
    if (Camera* cam = Camera::showing(world()); cam && where) {
        const vec3 s = cam->worldToScreen(where->position());
        if (s.z > 0) at = vec2(s.x, s.y + 60.0f);
    }
    popState_[i] = Pop{0.0f, at};
    pop->setActive(true);
    if (auto* text = pop->getComponent<UiText>()) {
        // The caller passes only non-zero changes, so whatever is not a gain is a loss. The loss
        // is negated because the minus sign is written separately.
        text->setText(change > 0 ? "+" + std::to_string(change) : "\u2212" + std::to_string(-change));
        text->setColor(change > 0 ? gainColor : lossColor);
    }
}

void RunHud::movePops(float dt) {
    // Both sizes are checked because the label list is public and may no longer match the states
    // made at the start.
    for (size_t i = 0; i < pops.size() && i < popState_.size(); ++i) {
        Pop& p = popState_[i];
        SceneObject* pop = pops[i].get();
        if (p.age < 0 || !pop) continue;
        p.age += dt;
        if (p.age >= kPopTime) {
            p.age = -1;
            pop->setActive(false);
            continue;
        }
        const float f = p.age / kPopTime;
        if (auto* rect = pop->getComponent<UiRect>()) {
            rect->setWorldPosition(vec3(p.from.x, p.from.y + kPopRise * f, 0));
            // Grows from 0.6 to about 1.2 in the first 15% of the time (0.12 s), then settles to 1
            // by the end.
            rect->setLocalScale(vec3(f < 0.15f ? 0.6f + 4.0f * f : 1.2f - 0.2f * f));
        }
        if (auto* text = pop->getComponent<UiText>()) {
            Color c = text->color;
            // Opaque for the first 60% (0.48 s), then fades evenly: at 80% the alpha is 0.5.
            c.a = f < 0.6f ? 1.0f : 1.0f - (f - 0.6f) / 0.4f;
            text->setColor(c);
        }
    }
}

GG_REGISTER(RunHud, Behaviour, "RunHud") {
    t.field("content", &RunHud::content)
        .field("scoreText", &RunHud::scoreText)
        .field("progressFill", &RunHud::progressFill)
        .field("pops", &RunHud::pops)
        .field("gainColor", &RunHud::gainColor)
        .field("lossColor", &RunHud::lossColor);
}

}  // namespace gallop

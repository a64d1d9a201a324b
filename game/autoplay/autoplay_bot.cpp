/*
 * Plays levels by writing one frame of input at a time. Each sample() call compares the current
 * level with the one held; a new level goes to startLevel, which opens an outcome entry, reads the
 * level and plans it. On a planned level watchEnd runs before the tap, steer or lift is chosen, so
 * the frame that sees the end no longer steers. These steps share the last outcome entry, whose
 * endFrame and panelFrame stay -1 until set and decide when steering stops.
 */
#include "game/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "game/autoplay/runner_level_data.h"
#include "game/autoplay/visible_fruit.h"
#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/economy/daily_reward_panel.h"
#include "game/framework/game_namespace.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/slide_controller.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/ui_button.h"

namespace gallop::autoplay {

namespace {

// The goal whose band holds a score: the gates stop bodies below 8, 10 and 12.
RunGoal goalOfScore(int score) {
    return score <= 7    ? RunGoal::LoseAtStep2
           : score <= 9  ? RunGoal::LoseAtStep4
           : score <= 11 ? RunGoal::LoseAtStep6
                         : RunGoal::Win;
}

// The stair nearest to `distance`.
std::string nearestStair(const std::map<std::string, float>& stairs, float distance) {
    std::string best;
    float gap = 1e9f;
    // The bare tag "Step" names no particular stair and is passed over. With Step2 at 100 and
    // Step4 at 110, a distance of 104 gives gaps of 4 and 6, so Step2; a tie keeps the tag that
    // sorts first, and no stairs give an empty string.
    for (const auto& [tag, at] : stairs)
        if (tag != "Step" && std::abs(distance - at) < gap) {
            gap = std::abs(distance - at);
            best = tag;
        }
    return best;
}

}  // namespace

std::string OpenSignInButton(World& world) {
    for (DailyRewardPanel* p : world.findComponents<DailyRewardPanel>(false))
        if (UiButton* b = p->signInBtn.get(); b && b->object().isShown() && b->isInteractable())
            return b->object().path();
    return {};
}

AutoplayTarget ParseAutoplayTarget(const std::string& text) {
    if (text == "win") return {RunGoal::Win, -1, false};
    if (text == "lose-step2") return {RunGoal::LoseAtStep2, -1, false};
    if (text == "lose-step4") return {RunGoal::LoseAtStep4, -1, false};
    if (text == "lose-step6") return {RunGoal::LoseAtStep6, -1, false};
    if (text == "lose-mud") return {RunGoal::LoseAtStep6, -1, true};
    if (text == "visible-fruit") return {RunGoal::Win, -1, false, true};
    size_t used = 0;
    int score = -1;
    try {
        // stoi stops at the first character that is not part of a number, so "12x" leaves used at
        // 2 against a size of 3 and is refused below. A negative number parses but is refused too,
        // since -1 stands for no score.
        score = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || score < 0)
        throw std::invalid_argument(
            "--autoplay: expected win, lose-step2, lose-step4, lose-step6, lose-mud, visible-fruit or a "
            "score, "
            "got '" +
            text + "'");
    return {goalOfScore(score), score, false};
}

DressupGoal DressupGoalOf(const AutoplayTarget& target) {
    // The order matters: a numeric score is banded anew by the dress-up rules, so 6 is a win here
    // though a runner level puts it in LoseAtStep2. The mud target also carries LoseAtStep6, so it
    // must be caught before the switch.
    if (target.score >= 0) return {DressupBand(target.score, false), false, target.score};
    if (target.muddy) return {DressupEnd::Step6, true, -1};
    switch (target.goal) {
        case RunGoal::Win:
            return {DressupEnd::Won, false, -1};
        case RunGoal::LoseAtStep2:
            return {DressupEnd::Step2, false, -1};
        case RunGoal::LoseAtStep4:
            return {DressupEnd::Step4, false, -1};
        case RunGoal::LoseAtStep6:
            return {DressupEnd::Step6, false, -1};
    }
    return {};
}

AutoplayBot::AutoplayBot(AutoplayTarget target, int screenWidth)
    : target_(target), screenWidth_(screenWidth), finger_(screenWidth) {}

void AutoplayBot::startLevel(int64_t frame, LevelBehaviour& level) {
    // Everything kept from the previous level is cleared before the reading and planning that may
    // throw. With level_ already set, a level that fails is not started again on the next frame,
    // and a pending click does not carry over.
    level_ = &level;
    levelStart_ = frame;
    playing_ = false;
    clickAt_ = -1;
    runner_.reset();
    dresser_.reset();
    SceneObject& root = level.object();
    // Added before the level is read, so that sample() can store an exception's text in this
    // level's own entry.
    outcomes_.push_back({});
    LevelOutcome& out = outcomes_.back();
    out.level = root.name();
    out.startFrame = frame;
    std::ostringstream line;
    if (auto* pc = root.getComponentInChildren<UR_PlayeController>(true)) {
        out.kind = "runner";
        out.runner = true;
        data_ = ReadRunnerLevel(root);
        out.pickups = static_cast<int>(data_.pickups.size());
        out.length = data_.steps.contains("StepEnd") ? data_.steps.at("StepEnd") : data_.finish;
        plan_ = PlanRun(data_, target_.goal, target_.score);
        out.plannedScore = plan_.finalScore;
        runner_ = pc;
        line << "autoplay: " << root.name() << " planned for " << GoalName(target_.goal) << ", score "
             << plan_.finalScore;
    } else if (auto* c = root.getComponentInChildren<UR_Lv2_PlayeController>(true)) {
        out.kind = "dress-up";
        dressup_ = ReadDressupLevel(root);
        out.pickups = dressup_.pickups;
        // ReadDressupLevel throws when there is no StepEnd stair, so at() finds one here.
        out.length = dressup_.stairs.at("StepEnd");
        const DressupGoal goal = DressupGoalOf(target_);
        dressupPlan_ = PlanDressup(dressup_, goal);
        out.plannedScore = dressupPlan_.score;
        out.muddy = dressupPlan_.muddy;
        out.companions = dressupPlan_.companions;
        dresser_ = c;
        line << "autoplay: " << root.name() << " planned to end at " << DressupEndName(goal.end)
             << (dressupPlan_.muddy ? " with mud on" : "") << ", score " << dressupPlan_.score << ", "
             << dressupPlan_.companions << " companion(s)";
    } else {
        // playing_ stays false, so sample() sends no tap, steering or click until another level
        // comes up. The outcome entry remains, with an empty kind.
        Log::info("autoplay: " + root.name() + " has no runner of either kind; waiting");
        return;
    }
    playing_ = true;
    ++levelsStarted_;
    Log::info(line.str());
}

void AutoplayBot::steer(InputState& state) {
    SceneObject* self = nullptr;
    SceneObject* follow = nullptr;
    // startLevel clears both controllers and sets at most one, so these two lines do not compete.
    if (UR_PlayeController* pc = runner_.get()) self = pc->self.get(), follow = pc->fatherFollow.get();
    if (UR_Lv2_PlayeController* c = dresser_.get()) self = c->self.get(), follow = c->fatherFollow.get();
    auto* steering = self ? self->getComponent<SlideController>() : nullptr;
    auto* follower = follow ? follow->getComponent<PathFollower>() : nullptr;
    if (!steering || !follower) return;
    // The step the steering will take this frame, as the last frame's real step at today's time scale
    // and the slow motion the next step will have.
    const TimeState& t = steering->world().time();
    const float real = t.unscaledDeltaTime > 0 ? t.unscaledDeltaTime : static_cast<float>(1.0 / 60);
    const float step = real * t.timeScale * t.dips.upcoming();
    // The runner's target is looked up where the follower will be after this step. At distance 50,
    // speed 12 and a step of 1/60, ahead is 50.2 and perFrame is 0.2. The floor of 0.001 keeps the
    // divisions below finite when speed or time scale is zero.
    const float ahead = follower->distance + follower->speed * step;
    const float perFrame = std::max(follower->speed * step, 1e-3f);
    if (runner_ && target_.visibleFruit && level_) {
        const float lateral = VisibleFruitLateral(steering->world(), level_->object(), ahead,
                                                  self->localPosition().x, data_.laneWidth);
        finger_.steer(state, *steering, lateral, step);
    } else if (runner_)
        finger_.steer(state, *steering, PlannedLateral(data_, plan_, ahead), step,
                      RunnerDistanceToHold(plan_, ahead) / perFrame);
    else
        finger_.steer(state, *steering, DressupLateral(dressup_, dressupPlan_, follower->distance), step,
                      DressupDistanceToHold(dressup_, follower->distance) / perFrame);
}

// The end as the scene shows it: the win camera comes on at the top step; a runner's body stops
// touching at a failed gate, a dress-up loss brings on the loss camera; the runner stands just
// before that stair.
void AutoplayBot::watchEnd(int64_t frame) {
    // The end is recorded once; after that the score and stair stay as they were on that frame.
    if (outcomes_.empty() || outcomes_.back().endFrame >= 0) return;
    LevelOutcome& out = outcomes_.back();
    if (UR_PlayeController* pc = runner_.get()) {
        // Copied on each frame until the end is seen, so the entry keeps the score of the end
        // frame.
        out.score = pc->totalCount;
        if (pc->winCam && pc->winCam->activeSelf()) {
            out.end = "StepEnd";
            out.endFrame = frame;
            return;
        }
        auto* body = pc->self ? pc->self->getComponent<BoxCollider>() : nullptr;
        auto* follower = pc->fatherFollow ? pc->fatherFollow->getComponent<PathFollower>() : nullptr;
        // An enabled body means the run goes on. The win camera was tested first, so a disabled
        // body is read as a failed gate.
        if (!body || !follower || body->enabled()) return;
        out.end = nearestStair(data_.steps, follower->distance);
        out.endFrame = frame;
    } else if (UR_Lv2_PlayeController* c = dresser_.get()) {
        out.score = c->totalCount;
        if (c->winCam && c->winCam->activeSelf()) {
            out.end = "StepEnd";
            out.endFrame = frame;
            return;
        }
        auto* follower = c->fatherFollow ? c->fatherFollow->getComponent<PathFollower>() : nullptr;
        if (!follower || !c->endCam || !c->endCam->activeSelf()) return;
        out.end = nearestStair(dressup_.stairs, follower->distance);
        out.endFrame = frame;
    }
}

void AutoplayBot::sample(int64_t frame, InputState& state) {
    state.beginFrame();
    LevelManager* manager = LevelManager::Instance();
    LevelBehaviour* level = manager ? manager->CurrentLevel() : nullptr;
    if (level && !(level_ == level)) {
        // The finger is let go before the switch, so a press from the old level does not run on
        // into the new one.
        finger_.lift(state);
        // A window's real width, which the command line's screen option does not know.
        finger_.setScreenWidth(level->object().world().device().screenWidth);
        try {
            startLevel(frame, *level);
        } catch (const std::exception& e) {
            Log::error(std::string("autoplay: ") + e.what());
            if (!outcomes_.empty()) outcomes_.back().error = e.what();
            playing_ = false;
        }
    }
    if (!playing_ || outcomes_.empty()) return;
    LevelOutcome& out = outcomes_.back();
    watchEnd(frame);
    const bool panel = UIManagerNew::shared().winPanel && UIManagerNew::shared().winPanel->activeSelf();
    // Taken on the first frame that shows the panel, so the click is set once: a panel at frame
    // 900 is answered at 930.
    if (panel && out.panelFrame < 0) {
        out.panelFrame = frame;
        clickAt_ = frame + kClickDelay;
    }
    const int64_t tapAt = levelStart_ + kTapDelay;
    // The press is sent on this one frame, 30 after the level's arrival: a level that starts at
    // frame 200 is tapped at 230. Before it the bot waits, and after it steers until the end or
    // the panel is seen.
    if (frame == tapAt) {
        // The day's sign-in may be open over the start area, and a press on it is the popup's: the
        // bot signs in first (the click is handled before the level's hooks see the press).
        if (level_) {
            if (const std::string signIn = OpenSignInButton(level_->object().world()); !signIn.empty()) {
                state.clickUi(signIn);
                Log::info("autoplay: signed in on the daily panel before the first tap");
            }
        }
        finger_.press(state);  // the first tap starts the run
    } else if (frame > tapAt && out.endFrame < 0 && out.panelFrame < 0) {
        steer(state);
    } else if (frame > tapAt) {
        finger_.lift(state);
    }
    // clickAt_ is -1 while no click is due, which matches no frame counted from zero.
    if (frame == clickAt_) state.clickUi(kNextLevelButton);
}

}  // namespace gallop::autoplay

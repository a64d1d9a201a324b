#include "game/autoplay/autoplay_bot.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "game/autoplay/runner_level_data.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/log.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"

namespace gg::autoplay {

namespace {

// The goal whose band holds a score: the gates stop bodies below 8, 10 and 12.
RunGoal goalOfScore(int score) {
    return score <= 7    ? RunGoal::LoseAtStep2
           : score <= 9  ? RunGoal::LoseAtStep4
           : score <= 11 ? RunGoal::LoseAtStep6
                         : RunGoal::Win;
}

// The script's events moved to start at `offset`, without its quit: the bot plays on.
std::vector<InputEvent> shifted(const ScriptedInput& script, int64_t offset) {
    std::vector<InputEvent> out;
    for (InputEvent e : script.events()) {
        if (e.kind == InputEvent::Kind::Quit) continue;
        e.frame += offset;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

AutoplayTarget ParseAutoplayTarget(const std::string& text) {
    if (text == "win") return {RunGoal::Win, -1};
    if (text == "lose-step2") return {RunGoal::LoseAtStep2, -1};
    if (text == "lose-step4") return {RunGoal::LoseAtStep4, -1};
    if (text == "lose-step6") return {RunGoal::LoseAtStep6, -1};
    size_t used = 0;
    int score = -1;
    try {
        score = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || score < 0)
        throw std::invalid_argument(
            "--autoplay: expected win, lose-step2, lose-step4, lose-step6 or a score, got '" + text + "'");
    return {goalOfScore(score), score};
}

AutoplayBot::AutoplayBot(AutoplayTarget target, int screenWidth)
    : target_(target), screenWidth_(screenWidth) {}

void AutoplayBot::startLevel(int64_t frame, LevelBehaviour& level) {
    level_ = &level;
    levelStart_ = frame;
    steering_ = ScriptedInput();
    runner_.reset();
    SceneObject& root = level.object();
    outcomes_.push_back({});
    LevelOutcome& out = outcomes_.back();
    out.level = root.name();
    out.startFrame = frame;
    UR_PlayeController* pc = root.getComponentInChildren<UR_PlayeController>(true);
    if (!pc) {
        Log::info("autoplay: " + root.name() + " is not a runner level; waiting");
        return;
    }
    out.runner = true;
    data_ = ReadRunnerLevel(root);
    out.pickups = static_cast<int>(data_.pickups.size());
    out.length = data_.steps.contains("StepEnd") ? data_.steps.at("StepEnd") : data_.finish;
    runner_ = pc;
    plan_ = PlanRun(data_, target_.goal, target_.score);
    out.plannedScore = plan_.finalScore;
    script_ = ScriptRun(data_, plan_, screenWidth_);
    steering_ = ScriptedInput(shifted(ScriptedInput::parse(script_.text, root.name()), frame));
    ++levelsStarted_;
    std::ostringstream line;
    line << "autoplay: " << root.name() << " planned for " << GoalName(target_.goal) << ", score "
         << plan_.finalScore;
    Log::info(line.str());
}

// The end as the scene shows it: the win camera comes on at the top step; at a gate the runner's body
// stops touching and the follower stands just before that gate.
void AutoplayBot::watchEnd(int64_t frame) {
    UR_PlayeController* pc = runner_.get();
    if (!pc || outcomes_.empty() || outcomes_.back().endFrame >= 0) return;
    LevelOutcome& out = outcomes_.back();
    if (pc->winCam && pc->winCam->activeSelf()) {
        out.end = "StepEnd";
        out.endFrame = frame;
        return;
    }
    auto* body = pc->self ? pc->self->getComponent<BoxCollider>() : nullptr;
    auto* follower = pc->fatherFollow ? pc->fatherFollow->getComponent<PathFollower>() : nullptr;
    if (!body || !follower || body->enabled()) return;
    float best = 1e9f;
    for (const auto& [gate, at] : data_.steps)
        if (const float d = std::abs(follower->distance - at); d < best) {
            best = d;
            out.end = gate;
        }
    out.endFrame = frame;
}

void AutoplayBot::sample(int64_t frame, InputState& state) {
    LevelManager* manager = LevelManager::Instance();
    LevelBehaviour* level = manager ? manager->CurrentLevel() : nullptr;
    if (level && !(level_ == level)) {
        try {
            startLevel(frame, *level);
        } catch (const std::exception& e) {
            Log::error(std::string("autoplay: ") + e.what());
            if (!outcomes_.empty()) outcomes_.back().error = e.what();
            steering_ = ScriptedInput();
        }
    }
    watchEnd(frame);
    steering_.sample(frame, state);
}

}  // namespace gg::autoplay

#include "game/autoplay/runner_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "game/hud/run_feedback.h"
#include "platform/core/time_dips.h"

namespace gallop::autoplay {

namespace {

constexpr float kRowGap = 1.5f;         // pickups closer than this along the track form one row
constexpr float kReachMargin = 0.1f;    // extra distance kept from a row's reach when changing lanes
constexpr float kLateralStep = 0.1f;    // the steering asked of one frame, in scene units
constexpr float kSafeSideways = 0.03f;  // sideways distances this close to a reach count as unsure
constexpr int kPressY = 700;
constexpr int kPressX = 540;
// The daily sign-in button of the Main scene.
constexpr const char* kDailySignInButton = "[UI]/DailyRewardPanel/Card/SignInBtn";

int delta(const RunnerPickup& p) {
    return p.tag == "Fruit" ? 1 : -1;
}

std::string stageLine(int score) {
    static const char* lines[] = {"变干净，当前分数为：",          "长角，当前分数为：",
                                  "长翅膀，当前分数为：",          "变身为第二阶段，当前分数为：",
                                  "变身为第三阶段，当前分数为：",  "变身为第四阶段，当前分数为：",
                                  "第四阶段2根尾巴，当前分数为：", "第四阶段3根尾巴，当前分数为："};
    if (score < 2 || score > 17) return {};
    return lines[(score - 2) / 2] + std::to_string(score);
}

std::string pickupLine(const std::string& tag, int score) {
    const char* text = tag == "Fruit"      ? "吃到水果，分数为："
                       : tag == "Mushroom" ? "吃到毒蘑菇，分数为："
                                           : "踩到泥巴，分数为：";
    return text + std::to_string(score);
}

// Touches: 1, misses: 0, too close to tell: -1.
int touches(const RunnerPickup& p, float x) {
    const float dx = std::abs(x - p.lateral);
    if (dx < p.minReach - kSafeSideways) return 1;
    if (dx > p.maxReach + kSafeSideways) return 0;
    return -1;
}

std::vector<RunPlan::Row> rowsOf(const RunnerLevelData& level) {
    std::vector<RunPlan::Row> rows;
    for (size_t i = 0; i < level.pickups.size(); ++i) {
        const RunnerPickup& p = level.pickups[i];
        if (rows.empty() || p.distance - rows.back().end > kRowGap)
            rows.push_back({p.distance, p.distance, 0, {}});
        RunPlan::Row& r = rows.back();
        r.end = std::max(r.end, p.distance + p.sway);
        r.reach = std::max(r.reach, level.runnerHalfDepth + p.halfDepth + kReachMargin);
        r.pickups.push_back(static_cast<int>(i));
    }
    return rows;
}

}  // namespace

const char* GoalName(RunGoal goal) {
    switch (goal) {
        case RunGoal::Win:
            return "win";
        case RunGoal::LoseAtStep2:
            return "lose at Step2";
        case RunGoal::LoseAtStep4:
            return "lose at Step4";
        case RunGoal::LoseAtStep6:
            return "lose at Step6";
    }
    return "?";
}

const char* GateOf(RunGoal goal) {
    switch (goal) {
        case RunGoal::Win:
            return "StepEnd";
        case RunGoal::LoseAtStep2:
            return "Step2";
        case RunGoal::LoseAtStep4:
            return "Step4";
        case RunGoal::LoseAtStep6:
            return "Step6";
    }
    return "?";
}

RunPlan PlanRun(const RunnerLevelData& level, RunGoal goal, int wantScore) {
    RunPlan plan;
    plan.rows = rowsOf(level);
    const int n = static_cast<int>(plan.rows.size());
    const int maxScore = static_cast<int>(level.pickups.size()) + 1;
    const int scores = maxScore + 2;  // -1 .. maxScore
    // Reachable (row, lane, score, hazards met so far: 1 a mushroom, 2 a slit), with the state before.
    struct From {
        bool reached = false;
        int lane = 0, score = 0, met = 0;
    };
    auto cells = [&] { return std::vector<From>(3 * scores * 4); };
    auto at = [&](std::vector<From>& v, int lane, int score, int met) -> From& {
        return v[(lane * scores + score + 1) * 4 + met];
    };
    std::vector<std::vector<From>> dp(n + 1, cells());
    at(dp[0], 1, 0, 0).reached = true;  // before the first row: centre lane, score 0
    // A win may meet a slit only while a new stage is still to come, whose upgrade washes the mud off
    // (a muddy fourth body fails the last gate).
    const bool win = goal == RunGoal::Win;
    float prevEnd = -1000.0f, prevReach = 0.0f;
    for (int r = 0; r < n; ++r) {
        const RunPlan::Row& row = plan.rows[r];
        const float room = (row.start - row.reach) - (prevEnd + prevReach);
        for (int from = 0; from < 3; ++from)
            for (int s = -1; s <= maxScore; ++s)
                for (int met = 0; met < 4; ++met) {
                    if (!at(dp[r], from, s, met).reached) continue;
                    for (int to = 0; to < 3; ++to) {
                        // Frames to cross the lanes, two more for a new press, at the level's speed.
                        const float frames = std::abs(to - from) * level.laneWidth / kLateralStep + 3.0f;
                        if (room < frames * level.speed / 60.0f) continue;
                        const float x = static_cast<float>(to - 1) * level.laneWidth;
                        int score = s, seen = met;
                        bool ok = true;
                        for (int i : row.pickups) {
                            const RunnerPickup& p = level.pickups[i];
                            const int t = touches(p, x);
                            if (t < 0 || (t == 1 && win && p.tag == "Slit" && score > 10)) ok = false;
                            if (t != 1) continue;
                            score = std::max(-1, score + delta(p));
                            seen |= p.tag == "Mushroom" ? 1 : p.tag == "Slit" ? 2 : 0;
                        }
                        if (!ok || score > maxScore) continue;
                        From& cell = at(dp[r + 1], to, score, seen);
                        if (!cell.reached) cell = {true, from, s, met};
                    }
                }
        prevEnd = row.end;
        prevReach = row.reach;
    }
    // The end state: for a win the best score, after meeting both hazards if the level allows; for a
    // loss the middle of the band.
    auto band = [&](int score, int met) -> int {  // higher is better, below 0 refused
        switch (goal) {
            case RunGoal::Win:
                return score >= 12 ? score + (met == 3 ? 1000 : 0) : -1;
            case RunGoal::LoseAtStep2:
                return score <= 7 ? 100 - std::abs(score - 5) : -1;
            case RunGoal::LoseAtStep4:
                return score == 8 || score == 9 ? score : -1;
            case RunGoal::LoseAtStep6:
                return score == 10 || score == 11 ? score : -1;
        }
        return -1;
    };
    auto value = [&](int score, int met) -> int {
        const int v = band(score, met);
        return v < 0 || wantScore < 0 ? v : 100000 - 10 * std::abs(score - wantScore) + (v >= 1000 ? 1 : 0);
    };
    int bestLane = -1, bestScore = 0, bestMet = 0, bestValue = -1;
    for (int lane = 0; lane < 3; ++lane)
        for (int s = -1; s <= maxScore; ++s)
            for (int met = 0; met < 4; ++met)
                if (at(dp[n], lane, s, met).reached && value(s, met) > bestValue) {
                    bestValue = value(s, met);
                    bestLane = lane;
                    bestScore = s;
                    bestMet = met;
                }
    if (bestLane < 0) throw std::runtime_error(level.rootName + ": no plan to " + GoalName(goal));
    plan.finalScore = bestScore;
    plan.lanes.assign(n, 0);
    int lane = bestLane, s = bestScore, met = bestMet;
    for (int r = n; r > 0; --r) {
        plan.lanes[r - 1] = lane - 1;
        const From& f = at(dp[r], lane, s, met);
        lane = f.lane;
        s = f.score;
        met = f.met;
    }
    for (int r = 0; r < n; ++r)
        for (int i : plan.rows[r].pickups)
            if (touches(level.pickups[i], plan.lanes[r] * level.laneWidth) == 1) plan.contacts.push_back(i);
    return plan;
}

float PlannedLateral(const RunnerLevelData& level, const RunPlan& plan, float distance) {
    for (size_t r = 0; r < plan.rows.size(); ++r)
        if (distance < plan.rows[r].end + plan.rows[r].reach)
            return static_cast<float>(plan.lanes[r]) * level.laneWidth;
    return 0.0f;
}

float RunnerDistanceToHold(const RunPlan& plan, float distance, float margin) {
    for (const RunPlan::Row& r : plan.rows) {
        if (distance >= r.end + r.reach + margin) continue;
        return std::max(0.0f, r.start - r.reach - margin - distance);
    }
    return 1e9f;
}

// The unicorn's shown stage after a score change and whether the change transforms it, as the stage
// switching does: a score of 2 to 17 shows stage score/2 and transforms when that is above the stage
// shown before; any other score leaves the stage as it was.
static bool Transforms(int score, int& shown) {
    if (score < 2 || score > 17) return false;
    const int stage = score / 2;
    const bool up = stage > shown;
    shown = stage;
    return up;
}

std::vector<std::string> ExpectedRunLog(const RunnerLevelData& level, const RunPlan& plan) {
    std::vector<std::string> out;
    int s = 0;
    for (int i : plan.contacts) {
        const RunnerPickup& p = level.pickups[i];
        const int raw = s + delta(p);
        if (std::string line = stageLine(raw); !line.empty()) out.push_back(line);
        s = std::max(-1, raw);
        out.push_back(pickupLine(p.tag, s));
    }
    out.push_back("到达终点");
    return out;
}

RunScript ScriptRun(const RunnerLevelData& level, const RunPlan& plan, int screenWidth, int tapFrame) {
    RunScript out;
    out.tapFrame = tapFrame;
    std::ostringstream text;
    const int score = plan.finalScore;
    const char* gate = score <= 7 ? "Step2" : score <= 9 ? "Step4" : score <= 11 ? "Step6" : "StepEnd";
    out.win = std::string(gate) == "StepEnd";
    text << "# " << level.rootName << ": " << (out.win ? "a win" : std::string("a loss at ") + gate)
         << " with a score of " << score << ", steered by drags (written by the autoplay bot).\n";
    text << "# Frames count from 0; the first press is the first tap and the finger stays down to steer.\n";

    // The engine's arithmetic, in the same types: a frame of 1/60 s as a float, times the slow motion
    // of a transformation; the game clock as a double sum of those steps; the follower's distance
    // kept as a float between frames, the steering's smoothing and step.
    const float real = static_cast<float>(1.0 / 60);
    TimeDips dips;
    double gameTime = 0;
    int runScore = 0, shown = 0;
    const float proportion = level.widthLimit / (level.slideSpeed * static_cast<float>(screenWidth));
    float distance = 0, speed = 0, x = 0, slide = 0;
    int pointer = kPressX;
    bool held = false, steering = true;
    int pressAgainAt = -1;
    std::vector<double> restores;  // game times at which delayed calls restore the run speed
    std::vector<bool> touched(level.pickups.size(), false);
    std::vector<int> contacts;
    const float gateAt = level.steps.at(gate) - level.stepHalfDepth - level.runnerHalfDepth;
    const float finishAt = level.finish - level.stepHalfDepth - level.runnerHalfDepth;

    auto targetAt = [&](float d) { return PlannedLateral(level, plan, d); };

    for (int f = 0; f < 100000; ++f) {
        const float dt = real * 1.0f * dips.advance(real);
        const float k = std::clamp(dt * 15.0f, 0.0f, 1.0f);
        gameTime += dt;
        if (f == tapFrame || f == pressAgainAt) {
            // On a fresh data folder the day's sign-in is open over the start area: sign in first.
            if (f == tapFrame) text << f << " click " << kDailySignInButton << "\n";
            text << f << " down " << kPressX << " " << kPressY << "\n";
            pointer = kPressX;
            held = true;
            if (f == tapFrame) speed = level.speed;  // the tap gives the follower its speed before it moves
        } else if (held && steering && f > tapFrame) {
            const float want = targetAt(distance + speed * dt) - x;
            const float desired =
                std::abs(want) < 1e-3f ? 0.0f : std::clamp(want, -kLateralStep, kLateralStep) / proportion;
            int move = static_cast<int>(std::lround(slide + (desired - slide) / k));
            move = std::clamp(move, -300, 300);
            if (pointer + move < 40 || pointer + move > screenWidth - 40) {
                // Out of screen: lift the finger now and press again at the centre next frame.
                text << f << " up " << pointer << " " << kPressY << "\n";
                held = false;
                pressAgainAt = f + 1;
            } else {
                if (move != 0) text << f << " move " << pointer + move << " " << kPressY << "\n";
                pointer += move;
                slide = slide + (static_cast<float>(move) - slide) * k;
                const bool right = slide > 0.5f && x < level.widthLimit;
                const bool left = slide < -0.5f && x > -level.widthLimit;
                if (right || left) x += std::clamp(slide * proportion, -0.2f, 0.2f);
            }
        }
        if (f > tapFrame) {
            distance = static_cast<float>(static_cast<double>(distance) + static_cast<double>(speed) * dt);
        }
        // Delayed calls come after the per-frame hooks, contacts after the delayed calls.
        if (std::erase_if(restores, [&](double due) { return gameTime + 1e-9 >= due; }) > 0)
            speed = level.speed;
        // Contacts of this frame, after everything has moved.
        for (size_t i = 0; i < level.pickups.size(); ++i) {
            const RunnerPickup& p = level.pickups[i];
            if (touched[i] || distance + level.runnerHalfDepth + p.halfDepth <= p.distance) continue;
            if (distance - level.runnerHalfDepth - p.halfDepth >= p.distance + p.sway) continue;
            const int t = touches(p, x);
            if (t < 0)
                throw std::runtime_error(level.rootName + ": the drags brush the pickup at " +
                                         std::to_string(p.distance));
            if (t == 0) continue;
            touched[i] = true;
            contacts.push_back(static_cast<int>(i));
            const int raw = runScore + delta(p);
            if (Transforms(raw, shown)) dips.dip(RunFeedback::kSlowDepth, RunFeedback::kSlowTime);
            runScore = std::max(-1, raw);
            if (p.tag == "Slit") {
                speed = level.mudSpeed;
                // One second of game time later; an earlier one cuts a later slowdown short.
                restores.push_back(gameTime + 1.0f);
            }
        }
        if (steering && distance >= finishAt) {
            steering = false;
            text << f + 1 << " up " << pointer << " " << kPressY << "\n";
        }
        if (distance >= gateAt) {
            out.endFrame = f;
            break;
        }
    }
    if (contacts != plan.contacts)
        throw std::runtime_error(level.rootName + ": the drags do not touch the planned pickups");

    out.expectedLog = ExpectedRunLog(level, plan);
    out.panelFrame = out.endFrame + (out.win ? 180 : 360);
    out.clickFrame = out.panelFrame + 30;
    text << out.clickFrame << " click " << kNextLevelButton << "\n";
    text << out.clickFrame + 60 << " quit\n";
    out.text = text.str();
    return out;
}

}  // namespace gallop::autoplay

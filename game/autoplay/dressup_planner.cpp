/*
 * Plans a dress-up level as a search over rows of things on the track. ReadDressupLevel turns the
 * scene's trigger volumes into rows sorted by distance, and PlanDressup follows the lane choices
 * row by row, then picks the best end state that meets the goal. DressupLateral and
 * DressupDistanceToHold turn the result into steering by distance. A plan holds one lane per row,
 * matched by index, so it must be used with the level data it was made from.
 */
#include "game/autoplay/dressup_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/framework/game_namespace.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"

namespace gallop::autoplay {

namespace {

constexpr float kRowGap = 1.0f;  // things closer than this along the track form one row

bool clean(const std::string& tag) {
    return tag == "Wings" || tag == "Hair" || tag == "Bow" || tag == "Clothes" || tag == "Shoes";
}

// The boxes overlap across the track when their centres are closer than the two half widths
// together. With lanes 2 wide and a runner half width of 0.4, a thing of half width 0.5 one lane
// away is missed (2 against 0.9), while one of half width 3 is touched (2 against 3.4).
bool touches(const DressupLevelData& level, const DressupThing& t, int lane) {
    return std::abs(t.lane - static_cast<float>(lane)) * level.laneWidth <
           t.halfWidth + level.runnerHalfWidth;
}

}  // namespace

DressupEnd DressupBand(int score, bool muddy) {
    // Low scores are tested before mud, so mud changes the end only from 5 up: 6 with mud is
    // Step6, 1 with mud is still Step2.
    if (score < 2) return DressupEnd::Step2;
    if (score == 2) return DressupEnd::Step4;
    if (score == 3 || score == 4 || muddy) return DressupEnd::Step6;
    return DressupEnd::Won;
}

const char* DressupEndName(DressupEnd end) {
    switch (end) {
        case DressupEnd::Step2:
            return "Step2";
        case DressupEnd::Step4:
            return "Step4";
        case DressupEnd::Step6:
            return "Step6";
        case DressupEnd::Won:
            return "StepEnd";
    }
    return "?";
}

// A row made up of wide things alone gives no reason to change lane, so the planner keeps the lane
// it has there.
bool DressupRow::choice() const {
    return std::any_of(things.begin(), things.end(),
                       [](const DressupThing& t) { return t.halfWidth < 1.5f; });
}

DressupLevelData ReadDressupLevel(SceneObject& root) {
    DressupLevelData d;
    d.rootName = root.name();
    const auto controllers = root.getComponentsInChildren<UR_Lv2_PlayeController>(true);
    if (controllers.size() != 1)
        throw std::runtime_error("'" + root.path() + "' has " + std::to_string(controllers.size()) +
                                 " dress-up controllers, expected one");
    UR_Lv2_PlayeController* c = controllers[0];
    if (!c->self || !c->fatherFollow)
        throw std::runtime_error("'" + root.path() + "': the dress-up controller has no runner or follower");
    auto* follower = c->fatherFollow->getComponent<PathFollower>();
    if (!follower || !follower->track)
        throw std::runtime_error("'" + root.path() + "': the runner's follower has no track");
    d.laneWidth = follower->track->laneWidth;
    if (auto* body = c->self->getComponent<BoxCollider>()) d.runnerHalfWidth = body->size.x / 2;

    auto conditionOf = [&](const SceneObject* o) {
        return o == c->ru1FollowCondition.get()   ? 1
               : o == c->ru2FollowCondition.get() ? 2
               : o == c->ru3FollowCondition.get() ? 3
                                                  : 0;
    };
    std::vector<DressupThing> things;
    // Every trigger volume on the track; one below a placed object takes its parent's place.
    for (BoxCollider* box : root.getComponentsInChildren<BoxCollider>(true)) {
        SceneObject& o = box->object();
        if (!box->isTrigger || &o == c->self.get()) continue;
        TrackPlaced* at = o.getComponent<TrackPlaced>();
        if (!at && o.parent()) at = o.parent()->getComponent<TrackPlaced>();
        if (!at) continue;
        DressupThing t{at->distance, at->lane, box->size.x * 0.5f, o.tag()};
        t.condition = conditionOf(&o);
        // The first slit is disarmed by companion 1 and the second by companion 2; 0 marks a thing
        // no companion disarms.
        t.disarmedBy = &o == c->slit1.get() ? 1 : &o == c->slit2.get() ? 2 : 0;
        // The prefix is 14 characters long, so index 14 is the digit: "RetinueUnicorn2" gives
        // companion 2.
        if (t.tag.rfind("RetinueUnicorn", 0) == 0 && t.tag.size() == 15) t.companion = t.tag[14] - '0';
        things.push_back(std::move(t));
    }
    // The grouping below compares each thing with the last row alone, so it needs ascending
    // distances.
    std::stable_sort(things.begin(), things.end(),
                     [](const DressupThing& a, const DressupThing& b) { return a.distance < b.distance; });
    for (DressupThing& t : things) {
        if (t.tag == "FinishLine") {
            d.finish = t.distance;
            continue;
        }
        if (t.tag.rfind("Step", 0) == 0) {
            // Several triggers may share a stair's tag; the farthest one counts.
            d.stairs[t.tag] = std::max(d.stairs[t.tag], t.distance);
            continue;
        }
        if (clean(t.tag) || t.tag.rfind("Dirty", 0) == 0 || t.tag == "Slit") ++d.pickups;
        // The gap is measured from the row's first thing, not its latest. Things at 10, 10.8 and
        // 11.5 make two rows: the first two together, then 11.5, which is 1.5 past the start.
        if (d.rows.empty() || t.distance - d.rows.back().distance > kRowGap)
            d.rows.push_back({t.distance, {}});
        d.rows.back().things.push_back(std::move(t));
    }
    if (!d.stairs.contains("StepEnd"))
        throw std::runtime_error("'" + root.path() + "' has no top stair (a trigger tagged StepEnd)");
    return d;
}

DressupPlan PlanDressup(const DressupLevelData& level, const DressupGoal& goal) {
    struct State {
        int score = 0;
        bool muddy = false;
        int taken = 0;   // bits of the condition objects taken
        int joined = 0;  // bits of the companions that joined
        auto operator<=>(const State&) const = default;
    };
    // Maps each reachable state to one list of lanes that leads to it. Paths that arrive at the
    // same state are merged, which keeps the search from growing threefold at each row.
    std::map<State, std::vector<int>> states{{State{}, {}}};
    for (const DressupRow& row : level.rows) {
        std::map<State, std::vector<int>> next;
        const bool choice = row.choice();
        for (const auto& [s, lanes] : states) {
            const int kept = lanes.empty() ? 0 : lanes.back();
            for (int lane : {-1, 0, 1}) {
                if (!choice && lane != kept) continue;
                State n = s;
                bool blocked = false;
                // Things take effect in distance order, so a clean item after a slit in the same
                // row removes the mud, and a condition object just before its companion already
                // counts.
                for (const DressupThing& t : row.things) {
                    if (!touches(level, t, lane)) continue;
                    if (t.tag == "Wall") blocked = true;
                    if (clean(t.tag)) {
                        n.score += 1;
                        n.muddy = false;
                    }
                    // A touched pickup goes, whatever it is: a condition object taken.
                    if (t.condition) n.taken |= 1 << t.condition;
                    if (t.tag.rfind("Dirty", 0) == 0) n.score -= 1;
                    // A companion joins only when its condition object was taken earlier:
                    // condition 2 sets bit value 4 in taken, and companion 2 tests that same bit.
                    if (t.companion && (n.taken & (1 << t.companion))) n.joined |= 1 << t.companion;
                    if (t.tag == "Slit" && !(t.disarmedBy && (n.joined & (1 << t.disarmedBy)))) {
                        n.score -= 1;
                        n.muddy = true;
                    }
                }
                if (blocked) continue;
                auto l = lanes;
                l.push_back(lane);
                // emplace leaves an existing entry alone, so the first lanes found for a state are
                // kept.
                next.emplace(n, std::move(l));
            }
        }
        states = std::move(next);
    }
    auto reaches = [&](const State& s) {
        // Step6 can be reached in two ways, and the goal names which: mud with 5 or more, or clean
        // with 3 or 4. A muddy 4 also ends at Step6 but serves neither.
        if (DressupBand(s.score, s.muddy) != goal.end) return false;
        if (goal.end != DressupEnd::Step6) return true;
        return goal.muddy ? s.muddy && s.score >= 5 : !s.muddy && s.score <= 4;
    };
    std::optional<DressupPlan> best;
    int bestNear = 0;
    for (const auto& [s, lanes] : states) {
        if (!reaches(s)) continue;
        const int companions = __builtin_popcount(static_cast<unsigned>(s.joined));
        // Nearness is zero or negative, higher being better: for a goal of 7, a score of 6 gives
        // -1 and 9 gives -2. Ties go to more companions, then to the higher score.
        const int near = goal.score < 0 ? 0 : -std::abs(s.score - goal.score);
        const bool better = !best || near > bestNear || (near == bestNear && companions > best->companions) ||
                            (near == bestNear && companions == best->companions && s.score > best->score);
        if (better) {
            best = DressupPlan{lanes, s.score, s.muddy, companions};
            bestNear = near;
        }
    }
    if (!best) {
        std::string what = DressupEndName(goal.end);
        if (goal.end == DressupEnd::Won)
            what = "win";
        else
            what = "lose at " + what + (goal.muddy ? " with mud on" : "");
        throw std::runtime_error(level.rootName + ": no plan to " + what);
    }
    return *best;
}

float DressupLateral(const DressupLevelData& level, const DressupPlan& plan, float distance) {
    for (size_t r = 0; r < level.rows.size() && r < plan.lanes.size(); ++r)
        if (level.rows[r].distance + 1.0f >= distance)
            return static_cast<float>(plan.lanes[r]) * level.laneWidth;
    return 0.0f;
}

float DressupDistanceToHold(const DressupLevelData& level, float distance, float before, float after) {
    for (const DressupRow& row : level.rows) {
        // For a row at 40 with before 3 and after 1, distance 30 gives 7, 38 gives 0, and from 41
        // the next row with a choice is used. When none is left the result is a very large
        // distance.
        if (!row.choice() || distance >= row.distance + after) continue;
        return std::max(0.0f, row.distance - before - distance);
    }
    return 1e9f;
}

}  // namespace gallop::autoplay

/*
 * Turns a runner level in the scene into plain numbers, so that planning needs no scene objects.
 * The controller and its body give the speeds, steering limits and runner size; then one walk over
 * the placed track objects sorts them by tag into finish, steps and pickups. Box sizes are stored
 * as halves, since contact tests add the runner's half to the pickup's.
 */
#include "game/autoplay/runner_level_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "game/runner/fruit.h"
#include "game/runner/mushroom.h"
#include "game/runner/slide_controller.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"

namespace gallop::autoplay {

RunnerLevelData ReadRunnerLevel(SceneObject& root) {
    RunnerLevelData d;
    d.rootName = root.name();
    auto* pc = root.getComponentInChildren<UR_PlayeController>(true);
    if (!pc) throw std::runtime_error("'" + root.path() + "' has no runner controller");
    d.speed = pc->playerOriginalMoveSpeed;
    d.mudSpeed = pc->playerOnMudMoveSpeed;
    auto* slide = pc->self->getComponent<SlideController>();
    d.widthLimit = slide->widthLimit;
    d.slideSpeed = slide->speed;
    auto* body = pc->self->getComponent<BoxCollider>();
    d.runnerHalfDepth = body->size.z / 2;
    d.runnerHalfWidth = body->size.x / 2;
    // Needed before the loop, which multiplies each pickup's lane by it: lane -1 at width 1.5
    // gives lateral -1.5.
    d.laneWidth = pc->wavySpline->getComponent<Track>()->laneWidth;
    for (TrackPlaced* p : root.getComponentsInChildren<TrackPlaced>(true)) {
        SceneObject& o = p->object();
        const std::string& tag = o.tag();
        auto* box = o.getComponent<BoxCollider>();
        if (tag == "FinishLine") d.finish = p->distance;
        if (tag == "Step2" || tag == "Step4" || tag == "Step6" || tag == "StepEnd") {
            d.steps[tag] = p->distance;
            d.stepHalfDepth = box->size.z / 2;
        }
        if (tag != "Fruit" && tag != "Mushroom" && tag != "Slit") continue;
        RunnerPickup k;
        k.tag = tag;
        k.distance = p->distance;
        k.lateral = p->lane * d.laneWidth;
        // A spinning box has no fixed width, so its reach is a range. With halves 0.3 and 0.4 the
        // diagonal is 0.5; a runner half width of 0.4 gives minReach 0.7 and maxReach 0.9, between
        // which contact depends on the angle.
        const bool spins = tag != "Slit";
        const float hx = box->size.x / 2, hz = box->size.z / 2;
        const float diagonal = std::hypot(hx, hz);
        k.halfDepth = spins ? diagonal : hz;
        k.minReach = d.runnerHalfWidth + (spins ? std::min(hx, hz) : hx);
        k.maxReach = d.runnerHalfWidth + (spins ? diagonal : hx);
        // Read before the first frame, while a swaying prop still stands at its start.
        if (auto* m = o.getComponent<Mushroom>(); m && m->canMove)
            k.sway = glm::distance(m->moveEndPos->position(), o.position());
        if (auto* f = o.getComponent<Fruit>(); f && f->canMove)
            k.sway = glm::distance(f->moveEndPos->position(), o.position());
        d.pickups.push_back(k);
    }
    // Row building compares each pickup with the row before it, and plans refer to pickups by
    // index, so the order must be final here.
    std::sort(d.pickups.begin(), d.pickups.end(),
              [](const RunnerPickup& a, const RunnerPickup& b) { return a.distance < b.distance; });
    return d;
}

}  // namespace gallop::autoplay

/*
 * Plays a one-shot move in which timer is both the curve parameter and the state: up to 1 the
 * object travels, above 1 it rests. The markers are read once, in created(), so moving them later
 * does not bend the curve.
 */
#include "game/capture/bezier.h"

#include <string>

#include "game/capture/capture_error.h"
#include "game/framework/game_namespace.h"
#include "game/framework/zub_kit.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"

namespace gallop {

GG_REGISTER(Bezier, Behaviour, "Bezier") {
    t.field("trans", &Bezier::trans)
        .field("timer", &Bezier::timer)
        .field("speed", &Bezier::speed)
        .field("ztime", &Bezier::ztime);
}

void Bezier::created() {
    const std::string where = "Bezier on '" + object().path() + "'";
    if (trans.size() < 3)
        throw CaptureError(where + ": trans has " + std::to_string(trans.size()) +
                           " markers; it needs three");
    for (int i = 0; i < 3; ++i)
        if (!trans[i]) throw CaptureError(where + ": marker trans[" + std::to_string(i) + "] is missing");
    p0 = trans[0]->position();
    p1 = trans[1]->position();
    p2 = trans[2]->position();
}

void Bezier::everyFrame() {
    if (timer <= 1) {
        object().setPosition(GetBezierPos(timer));
        // The object is placed before timer advances, and the clamp to exactly 1 buys one more
        // frame that lands it on p2. With ztime 1 and frames of 0.4 s it is placed at 0, 0.4, 0.8
        // and 1; then 10 ends the run.
        if (timer != 1) {
            timer += world().time().deltaTime / ztime;
            // Also catches 0 / 0 (ztime 0 while the game is frozen), which would otherwise idle for good.
            if (!(timer < 1)) timer = 1;
        } else {
            timer = 10;
        }
    }
    // Tested after the move, so a restart shows from the next call on; a press during a run begins
    // it again at p0.
    if (input().buttonWentDown(2)) {
        timer = 0;
        speed = 1;
    }
}

vec3 Bezier::GetBezierPos(float t) const {
    return ZubKit::GetBezierPos(t, p0, p1, p2);
}

}  // namespace gallop

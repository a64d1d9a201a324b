#include "game/levels/run_side_buttons.h"

#include "game/levels/run_record.h"
#include "platform/core/type_registry.h"

namespace gg {

void RunSideButtons::everyFrame() {
    // From the first tap until the player leaves the end panel: the finish and the panel are the run's too.
    const bool running = RunSignals::Current().phase != RunPhase::Waiting;
    if (running == hidden_) return;
    hidden_ = running;
    if (running) {
        hid_.clear();
        for (const Ref<SceneObject>& b : buttons)
            if (SceneObject* o = b.get(); o && o->activeSelf()) {
                o->setActive(false);
                hid_.push_back(b);
            }
        return;
    }
    for (const Ref<SceneObject>& b : hid_)
        if (SceneObject* o = b.get()) o->setActive(true);
    hid_.clear();
}

// Before the UI's own per-frame hooks, so a press in the run's first frame finds the buttons gone.
GG_REGISTER(RunSideButtons, Behaviour, "RunSideButtons") {
    t.order(-20).field("buttons", &RunSideButtons::buttons);
}

}  // namespace gg

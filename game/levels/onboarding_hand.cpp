#include "game/levels/onboarding_hand.h"

#include <cmath>

#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_rect.h"

namespace gg {

bool OnboardingHand::Wanted() {
    Engine* engine = Engine::currentOrNull();
    const bool firstTime = engine && engine->prefs().getInt(kDoneKey, 0) == 0;
    return firstTime || RunSignals::LossesInARow() >= kLossesToShowAgain;
}

// The hand goes with the tap that starts the run, in the same frame.
void OnboardingHand::beforeFirstFrame() {
    RunSignals::OnRunStarted.add(
        [this] {
            if (SceneObject* c = content.get()) c->setActive(false);
        },
        this);
}

void OnboardingHand::everyFrame() {
    const bool waiting = RunSignals::Current().phase == RunPhase::Waiting && UIManagerNew::startArea &&
                         UIManagerNew::startArea->activeSelf();
    if (RunSignals::Running() && !remembered_) {
        // Once per process at most: the store is written when the first run starts.
        if (Engine* engine = Engine::currentOrNull(); engine && engine->prefs().getInt(kDoneKey, 0) == 0)
            engine->prefs().setInt(kDoneKey, 1);
        remembered_ = true;
    }
    const bool show = waiting && Wanted();
    if (SceneObject* c = content.get(); c && c->activeSelf() != show) c->setActive(show);
    if (!show) {
        time_ = 0;
        return;
    }
    time_ += world().time().unscaledDeltaTime;
    // A finger's drag: it eases into each turn, as a hand would.
    const float x = travel * std::sin(6.2831853f * time_ / period);
    if (SceneObject* h = hand.get())
        if (auto* rect = h->getComponent<UiRect>())
            rect->setAnchoredPosition(vec2(x, rect->initialAnchoredPosition.y));
}

GG_REGISTER(OnboardingHand, Behaviour, "OnboardingHand") {
    t.field("content", &OnboardingHand::content)
        .field("hand", &OnboardingHand::hand)
        .field("travel", &OnboardingHand::travel)
        .field("period", &OnboardingHand::period);
}

}  // namespace gg

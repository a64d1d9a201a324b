// AddGoldTween: a gold burst. A fixed set of gold images fans out in a row from a start rectangle,
// flies to a target rectangle in a random time each, and is hidden again after one second; a burst
// asked for while one runs is ignored.
#pragma once
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

class AddGoldTween : public Behaviour {
public:
    static constexpr float kFanSeconds = 0.2f;
    static constexpr float kBurstSeconds = 1.0f;

    // The last one created.
    struct Shared {
        Ref<AddGoldTween> addgoldtween;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }
    std::vector<Ref<UiRect>> GoldsRect;
    bool canstart = true;

    void created() override;
    void StartTween(UiRect* InitTrans, UiRect* target);
    void switchedOff() override;

private:
    // Back to the rest pose: every gold at scale 0 (and under this object again), ready for the next burst.
    void reset(bool reparent);
};

}  // namespace gallop

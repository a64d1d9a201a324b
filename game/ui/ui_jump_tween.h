// UIJumpTween: makes a UI element hop twice, squashing and stretching, first `delayTime` seconds after
// it starts and then every `loopbase` seconds, on game time.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

class UIJumpTween : public Behaviour {
public:
    float delayTime = 2;
    float loopbase = 3;
    float scaleX = 0.8f;
    float scaleY = 1.15f;
    float hight = 80;
    bool active = true;

    void created() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    Ref<UiRect> rect;
    float timer = 2;

    // One jump: four legs, each a scale tween and a move of the anchored y; a leg starts when the move
    // of the one before completes.
    void Tween();
    void Leg(int leg);
};

}  // namespace gallop

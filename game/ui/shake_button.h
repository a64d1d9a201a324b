// ShakeButton: a button that grows, wiggles about the screen axis, shrinks back and rests, in an
// endless loop on game time. Button events can bind its three operations to stop, restart or start it.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/tween/tween_handle.h"

namespace gallop {

class ShakeButton : public Behaviour {
public:
    float rotAng = 7;
    float rotDur = 0.1f;
    float scaleTo = 1.1f;
    bool isEnableAutoShake = true;

    void created() override;

    // A new shake sequence, endless or once; an earlier one is dropped without being stopped.
    void _DoShake(bool isLoop);
    // Pauses the shake and puts the button straight at scale 1.
    void _StopShakeTween();
    // Replays the current shake from its beginning, or starts a new endless one when there is none
    // (or the last one has ended).
    void _RestartShakeTween();

    const TweenHandle& sequence() const { return _seq; }

private:
    TweenHandle _seq;
};

}  // namespace gallop

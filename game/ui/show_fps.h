// ShowFps: a debug overlay that draws the frame rate (1 / the smoothed frame time, truncated) as a
// large red number in the top-left corner.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/ui/overlay.h"

namespace gallop {

class ShowFps : public Behaviour {
public:
    static constexpr Rect kArea{30, 10, 500, 400};

    // What the editor sets: font size 60, pure red.
    TextStyle style{60, Color{1, 0, 0, 1}, ""};

    void overlayPass(Overlay& overlay) override;
    // The text shown for a smoothed frame time in seconds.
    static std::string FpsText(float smoothDeltaTime);
};

}  // namespace gallop

/*
 * Draws the frame rate on each overlay pass, from the world's smoothed frame time.
 */
#include "game/ui/show_fps.h"

#include <cmath>
#include <limits>

#include "game/framework/game_namespace.h"
#include "game/ui/text_style_codec.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

GG_REGISTER(ShowFps, Behaviour, "ShowFps") {
    t.field("style", &ShowFps::style);
}

std::string ShowFps::FpsText(float smoothDeltaTime) {
    // Before the first frame the smoothed time is 0; show 0 rather than an undefined conversion.
    if (!(smoothDeltaTime > 0)) return "0";
    // Truncated, not rounded: 0.0167 s is 59.88 frames per second and shows as 59.
    const double fps = std::trunc(1.0 / static_cast<double>(smoothDeltaTime));
    // A tiny frame time can give a rate beyond int, where the cast would be undefined; it is
    // capped instead.
    if (fps >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::to_string(std::numeric_limits<int>::max());
    return std::to_string(static_cast<int>(fps));
}

void ShowFps::overlayPass(Overlay& overlay) {
    overlay.label(kArea, FpsText(world().time().smoothDeltaTime), style);
}

}  // namespace gallop

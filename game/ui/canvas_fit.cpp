/*
 * Sets the canvas's match at creation and again every frame, so a resized window or turned screen
 * is followed without an event.
 */
#include "game/ui/canvas_fit.h"

#include "platform/core/device_info.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace gg {

GG_REGISTER(CanvasFit, Behaviour, "CanvasFit") {}

float CanvasFit::MatchFor(int screenWidth, int screenHeight, float referenceWidth, float referenceHeight) {
    // Sizes of zero or less would spoil the divisions below; they fall back to width.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceHeight <= 0) return 0;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Against a 750 x 1334 reference (0.562), a 1080 x 2340 screen (0.462) gives 0; an equal shape
    // gives 1.
    return aspect < referenceWidth / referenceHeight ? 0.0f : 1.0f;
}

void CanvasFit::fit() {
    Canvas* c = getComponent<Canvas>();
    if (!c) return;
    const DeviceInfo& d = world().device();
    c->matchWidthOrHeight =
        MatchFor(d.screenWidth, d.screenHeight, c->referenceResolution.x, c->referenceResolution.y);
}

}  // namespace gg

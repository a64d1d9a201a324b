// The camera as the UI sees it: its object gives the placement, the subclass the projection. The
// renderer's camera derives from it; canvases in camera and world space lay out and take hits with one.
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gg {

class ViewCamera : public Behaviour {
public:
    // Pixels from the bottom-left corner of the screen; z is the distance in front of the camera.
    virtual vec3 worldToScreen(const vec3& world) const = 0;
    // Takes (x, y, distance in front of the camera) and gives the world point there.
    virtual vec3 screenToWorld(const vec3& screen) const = 0;
};

// The line through a screen point. Without a camera (screen overlay canvases, whose world units are
// screen pixels) it runs straight into the screen and may be met on either side of its origin.
struct ViewRay {
    vec3 origin{0.0f};
    vec3 direction{0, 0, 1};
    bool bothWays = true;
};
ViewRay screenRay(const ViewCamera* camera, vec2 screenPoint);

}  // namespace gg

#include "platform/ui/view_camera.h"

#include "platform/core/type_registry.h"

namespace gg {

ViewRay screenRay(const ViewCamera* camera, vec2 p) {
    if (!camera) return {vec3(p, 0.0f), vec3(0, 0, 1), true};
    // Two points at different depths give the line for perspective and orthographic lenses alike;
    // depth 0 is the camera's own plane, so only what lies in front of it is met.
    const vec3 nearPoint = camera->screenToWorld(vec3(p, 0.0f));
    const vec3 farPoint = camera->screenToWorld(vec3(p, 1.0f));
    return {nearPoint, glm::normalize(farPoint - nearPoint), false};
}

GG_REGISTER(ViewCamera, Behaviour, "ViewCamera") {}

}  // namespace gg

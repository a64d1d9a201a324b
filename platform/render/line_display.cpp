/*
 * Keeps a polyline's points for the render scene, which the display joins on creation. Access by
 * index goes through one range check, while resizing and whole-list replacement work on the vector
 * directly.
 */
#include "platform/render/line_display.h"

#include <algorithm>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_error.h"
#include "platform/render/render_scene.h"

namespace gg {

GG_REGISTER(LineDisplay, Behaviour, "LineDisplay") {
    t.field("points", &LineDisplay::points)
        .field("width", &LineDisplay::width)
        .field("colour", &LineDisplay::colour)
        .field("closed", &LineDisplay::closed)
        .method("setPointCount", &LineDisplay::setPointCount);
}

namespace {
// Tested while the index is still signed, before callers cast it to size_t. With 3 points, 0 to 2
// pass; with none, every index throws.
void checkIndex(const LineDisplay& line, int index) {
    if (index < 0 || index >= line.pointCount())
        throw RenderError("LineDisplay on '" + line.object().path() + "': point " + std::to_string(index) +
                          " is outside its " + std::to_string(line.pointCount()) + " points");
}
}  // namespace

void LineDisplay::created() {
    RenderScene::of(world()).lines().add(*this);
}

void LineDisplay::setPointCount(int count) {
    // A negative count is clamped to 0, since casting it directly would ask for a huge size.
    points.resize(static_cast<size_t>(std::max(count, 0)), vec3(0.0f));
}

void LineDisplay::setPoint(int index, const vec3& position) {
    checkIndex(*this, index);
    points[static_cast<size_t>(index)] = position;
}

vec3 LineDisplay::point(int index) const {
    checkIndex(*this, index);
    return points[static_cast<size_t>(index)];
}

}  // namespace gg

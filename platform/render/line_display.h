// Line displays: a polyline through points given in world space, drawn in order with a width and a
// colour (a reflected ray, a guide line).
#pragma once
#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gg {

class LineDisplay : public Behaviour {
public:
    std::vector<vec3> points;  // world positions, in drawing order
    float width = 0.1f;        // world units
    Color colour = Color::white();
    bool closed = false;  // joins the last point back to the first

    int pointCount() const { return static_cast<int>(points.size()); }
    // Keeps the first points; new ones start at the world origin.
    void setPointCount(int count);
    // Throws RenderError for an index outside 0..pointCount()-1, naming the object.
    void setPoint(int index, const vec3& position);
    vec3 point(int index) const;
    void setPoints(std::span<const vec3> positions) { points.assign(positions.begin(), positions.end()); }

    void created() override;
};

}  // namespace gg

/*
 * Builds a flat strip of road along a track, once, at creation. It samples the track's cross
 * sections, places a left and a right point on each, and hands the resulting mesh to the
 * MeshDisplay on the same object.
 */
#include "game/runner/road_ribbon.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_display.h"
#include "platform/render/mesh_primitives.h"

namespace gallop {

void RoadRibbon::created() {
    Track& t = Required(track, *this, "track");
    // Written as a negated comparison so that a value that is not a number is refused as well as
    // equal or swapped sides.
    if (!(toSide > fromSide))
        throw std::runtime_error("'" + object().path() + "': RoadRibbon needs toSide greater than fromSide");
    MeshDisplay& display = RequiredOn<MeshDisplay>(object(), "MeshDisplay");
    // Sample the centre line, then offset along each section's right; the mesh is in this object's space.
    const std::vector<TrackEdgeSample> sections = t.placement().edges(spacing, 0.5f);
    std::vector<vec3> left, right;
    left.reserve(sections.size());
    right.reserve(sections.size());
    for (const TrackEdgeSample& e : sections) {
        // Unit length makes fromSide and toSide distances from the centre line: with -2 and 3 the
        // strip reaches from 2 left to 3 right, 5 wide.
        const vec3 across = glm::normalize(e.right - e.left);
        // Lift follows the section's own up direction, so the strip keeps its height above a
        // banked or sloping track.
        const vec3 up = e.up * lift;
        left.push_back(object().inverseTransformPoint(e.centre + across * fromSide + up));
        right.push_back(object().inverseTransformPoint(e.centre + across * toSide + up));
    }
    display.setMesh(std::make_shared<const Mesh>(makeRibbon(left, right, toSide - fromSide)));
}

GG_REGISTER(RoadRibbon, Behaviour, "RoadRibbon") {
    t.field("track", &RoadRibbon::track)
        .field("fromSide", &RoadRibbon::fromSide)
        .field("toSide", &RoadRibbon::toSide)
        .field("lift", &RoadRibbon::lift)
        .field("spacing", &RoadRibbon::spacing);
}

}  // namespace gallop

/*
 * Turns distances along a spline into world positions and rotations, and samples cross-sections of
 * the track. Placements go through at(), with atLane() converting lanes to a sideways shift first,
 * while edges() asks the spline for its frames directly. The spline is reached through a stored
 * pointer, not copied.
 */
#include "platform/path/track_placement.h"

#include <cmath>

#include "platform/path/path_error.h"

namespace gg {

namespace {
constexpr double kMaxSections = 1e6;
}

TrackPlacement::TrackPlacement(const Spline& spline, float laneWidth)
    : spline_(&spline), laneWidth_(laneWidth) {
    if (!std::isfinite(laneWidth) || laneWidth <= 0)
        throw PathError("track '" + spline.name() + "': lane width must be a positive number, got " +
                        std::to_string(laneWidth));
}

Placement TrackPlacement::at(float distance, float sideways, float height) const {
    const TrackFrame f = spline_->frameAt(distance);
    return {f.position + f.right() * sideways + f.up() * height, f.rotation};
}

// With lanes 3 wide, lane -1 gives a shift of -3 and lane 0.5 a shift of 1.5.
Placement TrackPlacement::atLane(float distance, float lane, float height) const {
    return at(distance, lane * laneWidth_, height);
}

std::vector<TrackEdgeSample> TrackPlacement::edges(float spacing, float halfWidth) const {
    const double length = spline_->length();
    // The division is reached only once spacing is known to be finite and positive.
    if (!std::isfinite(spacing) || spacing <= 0 || length / spacing > kMaxSections)
        throw PathError("track '" + spline_->name() +
                        "': edge spacing must be a positive number giving at most " +
                        "a million sections, got " + std::to_string(spacing));
    if (!std::isfinite(halfWidth) || halfWidth < 0)
        throw PathError("track '" + spline_->name() + "': half width must not be negative, got " +
                        std::to_string(halfWidth));
    // Distances as i * spacing rather than a running sum, so long tracks do not drift.
    std::vector<double> at;
    for (size_t i = 0;; ++i) {
        const double d = static_cast<double>(i) * spacing;
        // Length 10 with spacing 3 gives 0, 3, 6, 9, 10, as the last gap of 1 is not below 0.75.
        // Length 9.5 would leave a gap of 0.5, so 9 is dropped: 0, 3, 6, 9.5. The i > 0 test keeps
        // the start even on a very short track.
        if (i > 0 && length - d < 0.25 * spacing) break;
        at.push_back(d);
    }
    at.push_back(length);
    std::vector<TrackEdgeSample> out;
    out.reserve(at.size());
    for (double d : at) {
        const TrackFrame f = spline_->frameAt(static_cast<float>(d));
        const vec3 side = f.right() * halfWidth;
        out.push_back({static_cast<float>(d), f.position, f.position - side, f.position + side, f.up()});
    }
    return out;
}

}  // namespace gg

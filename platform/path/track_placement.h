// Placing things on a track: the world position and rotation at a distance along it, shifted sideways
// (lanes, positive to the right) and lifted; and the track's edges sampled at a spacing, from which the
// renderer builds the ribbon mesh.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/path/spline.h"

namespace gg {

// Where a thing sits: its rotation faces along the track, level across it.
struct Placement {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
};

// One cross-section of the track ribbon.
struct TrackEdgeSample {
    float distance = 0;
    vec3 centre{0}, left{0}, right{0};
    vec3 up{0, 1, 0};  // the surface normal there
};

// A view onto a spline; the spline must outlive it.
class TrackPlacement {
public:
    // Throws PathError naming the track when the lane width is not a positive number.
    explicit TrackPlacement(const Spline& spline, float laneWidth = 1.0f);

    const Spline& spline() const { return *spline_; }
    float laneWidth() const { return laneWidth_; }

    // Sideways runs along the track's right (+x of its frame), height along its up; the distance clamps.
    Placement at(float distance, float sideways = 0, float height = 0) const;
    // Lane 0 is the centre line, lane -1 one lane width to the left; fractions are fine.
    Placement atLane(float distance, float lane, float height = 0) const;

    // Cross-sections from the start to the end, one every spacing and one exactly at the end (a last
    // step shorter than a quarter spacing is folded into the end). Throws PathError naming the track
    // for a spacing that is not positive (or would give over a million sections) or a negative half width.
    std::vector<TrackEdgeSample> edges(float spacing, float halfWidth) const;

private:
    const Spline* spline_;
    float laneWidth_;
};

}  // namespace gg

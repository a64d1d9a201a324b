// Tracks written as a few segments (straights, arcs, S-bends) instead of point by point. The builder
// walks a pen from a start position and heading, keeps each segment's exact shape, and lays control
// points along them close enough that the spline through them keeps straights straight and arcs round.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/path/spline.h"

namespace gg {

enum class Turn { Left, Right };

class TrackBuilder {
public:
    // Heading is a turn about world +y in degrees: 0 runs along +z, 90 along +x (to the right).
    explicit TrackBuilder(const vec3& start = vec3(0), float headingDegrees = 0);

    // Each throws PathError naming the segment kind and the field that is out of range, and then leaves
    // the track as it was. Lengths and radii are positive and at most 100 km; rise is a height gained
    // (or lost) evenly over the segment.
    TrackBuilder& straight(float length, float rise = 0);
    // A circular arc; degrees in 0..360.
    TrackBuilder& arc(float radius, float degrees, Turn turn, float rise = 0);
    // Two opposite arcs that shift the track sideways by offset (positive to the right, at most the
    // length) over the given length ahead, ending on the heading it started with. Offset 0 is a straight.
    TrackBuilder& sBend(float length, float offset, float rise = 0);

    size_t segmentCount() const { return segments_.size(); }
    // Where the pen is after the last segment.
    vec3 position() const { return vec3(position_); }
    float headingDegrees() const;
    // The length of the segments as drawn; the spline through the points matches it closely.
    float plannedLength() const;
    // The control points: the start, then points along every segment, each segment's end among them.
    std::vector<vec3> points() const;
    // Throws PathError (naming the track) while there is no segment yet.
    Spline build(std::string name) const;

private:
    // A straight (radius 0) or an arc, in the plane, from a start pose; rise spread along it.
    struct Segment {
        glm::dvec3 start;
        double heading;  // radians
        double length;   // along the ground
        double radius;   // 0 for a straight
        double sign;     // +1 turns right, -1 left
        double rise;
        double spacing;  // widest gap between its points
        glm::dvec3 at(double distance) const;
        double headingAt(double distance) const;
    };

    void add(double length, double radius, double sign, double rise);

    std::vector<Segment> segments_;
    glm::dvec3 position_;
    double heading_;  // radians
};

}  // namespace gg

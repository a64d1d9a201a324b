#include "platform/path/track_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/path/path_error.h"

namespace gg {

namespace {

// Point spacing: a Catmull-Rom spline through points this close on a circle strays from it by well
// under a millimetre. Near a junction the gaps shrink to the finer side's, growing by kGrowth per
// point away from it, so the one spline piece that spans the change of curvature is short.
constexpr double kMaxSpacing = 2.0;
constexpr double kMaxArcStep = 5.0 * std::numbers::pi / 180.0;
constexpr double kGrowth = 1.5;
constexpr double kMaxExtent = 100000.0;

glm::dvec3 forwardOf(double heading) {
    return {std::sin(heading), 0.0, std::cos(heading)};
}
glm::dvec3 rightOf(double heading) {
    return {std::cos(heading), 0.0, -std::sin(heading)};
}

std::string number(float v) {
    std::string s = std::to_string(v);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

void requireExtent(const char* kind, const char* field, float v) {
    if (!std::isfinite(v) || v <= 0 || v > kMaxExtent)
        throw PathError(std::string(kind) + " '" + field + "' must be a positive number up to 100000, got " +
                        number(v));
}

void requireRise(const char* kind, float v) {
    if (!std::isfinite(v) || std::abs(v) > kMaxExtent)
        throw PathError(std::string(kind) + " 'rise' must be a number between -100000 and 100000, got " +
                        number(v));
}

// Gaps from one end inwards: first, then growing, up to widest; the distances of the points they leave.
std::vector<double> gradedSteps(double first, double widest, double room) {
    std::vector<double> at;
    double d = 0, gap = first;
    while (gap < widest && d + gap < room) {
        d += gap;
        at.push_back(d);
        gap *= kGrowth;
    }
    return at;
}

}  // namespace

glm::dvec3 TrackBuilder::Segment::at(double distance) const {
    const double f = distance / length;
    const glm::dvec3 lift(0, rise * f, 0);
    if (radius == 0) return start + forwardOf(heading) * distance + lift;
    // Turning right is a positive turn about +y; the centre lies on the side turned towards.
    const glm::dvec3 centre = start + rightOf(heading) * (sign * radius);
    return centre - rightOf(headingAt(distance)) * (sign * radius) + lift;
}

double TrackBuilder::Segment::headingAt(double distance) const {
    return radius == 0 ? heading : heading + sign * distance / radius;
}

TrackBuilder::TrackBuilder(const vec3& start, float headingDegrees)
    : position_(start), heading_(glm::radians(static_cast<double>(headingDegrees))) {
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(start.z))
        throw PathError("track start must be a finite position");
    if (!std::isfinite(headingDegrees)) throw PathError("track heading must be a finite number of degrees");
}

float TrackBuilder::headingDegrees() const {
    return static_cast<float>(glm::degrees(heading_));
}

float TrackBuilder::plannedLength() const {
    double sum = 0;
    for (const Segment& s : segments_) sum += std::hypot(s.length, s.rise);
    return static_cast<float>(sum);
}

void TrackBuilder::add(double length, double radius, double sign, double rise) {
    Segment s{position_, heading_, length, radius, sign, rise, kMaxSpacing};
    if (radius > 0) s.spacing = std::min(kMaxSpacing, radius * kMaxArcStep);
    position_ = s.at(length);
    heading_ = s.headingAt(length);
    segments_.push_back(s);
}

TrackBuilder& TrackBuilder::straight(float length, float rise) {
    requireExtent("straight", "length", length);
    requireRise("straight", rise);
    add(length, 0, 1, rise);
    return *this;
}

TrackBuilder& TrackBuilder::arc(float radius, float degrees, Turn turn, float rise) {
    requireExtent("arc", "radius", radius);
    if (!std::isfinite(degrees) || degrees <= 0 || degrees > 360)
        throw PathError("arc 'angle' must be a number of degrees above 0 and up to 360, got " +
                        number(degrees));
    requireRise("arc", rise);
    const double length = radius * glm::radians(static_cast<double>(degrees));
    if (length > kMaxExtent) throw PathError("arc is longer than 100000 (radius " + number(radius) + ")");
    add(length, radius, turn == Turn::Right ? 1.0 : -1.0, rise);
    return *this;
}

TrackBuilder& TrackBuilder::sBend(float length, float offset, float rise) {
    requireExtent("sbend", "length", length);
    requireRise("sbend", rise);
    if (!std::isfinite(offset) || std::abs(offset) > length)
        throw PathError("sbend 'offset' must be a number no larger than the length (" + number(length) +
                        "), got " + number(offset));
    if (offset == 0) return straight(length, rise);
    // Two arcs of angle a and radius r: ahead 2 r sin a, across 2 r (1 - cos a); so tan(a/2) = offset/length.
    // A small offset makes a radius wider than arc() takes alone; the length still bounds the points.
    const double a = 2.0 * std::atan(std::abs(static_cast<double>(offset)) / length);
    const double r = length / (2.0 * std::sin(a));
    const double sign = offset > 0 ? 1.0 : -1.0;
    add(r * a, r, sign, rise * 0.5);
    add(r * a, r, -sign, rise * 0.5);
    return *this;
}

std::vector<vec3> TrackBuilder::points() const {
    if (segments_.empty()) return {vec3(position_)};
    std::vector<vec3> out{vec3(segments_.front().start)};
    for (size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        const double before = i > 0 ? std::min(s.spacing, segments_[i - 1].spacing) : s.spacing;
        const double after =
            i + 1 < segments_.size() ? std::min(s.spacing, segments_[i + 1].spacing) : s.spacing;
        std::vector<double> at = gradedSteps(before, s.spacing, s.length * 0.5);
        std::vector<double> tail = gradedSteps(after, s.spacing, s.length * 0.5);
        const double from = at.empty() ? 0 : at.back();
        const double to = s.length - (tail.empty() ? 0 : tail.back());
        const int n = std::max(1, static_cast<int>(std::ceil((to - from) / s.spacing - 1e-9)));
        for (int j = 1; j < n; ++j) at.push_back(from + (to - from) * j / n);
        for (auto it = tail.rbegin(); it != tail.rend(); ++it) at.push_back(s.length - *it);
        at.push_back(s.length);
        for (double d : at) out.emplace_back(s.at(d));
    }
    return out;
}

Spline TrackBuilder::build(std::string name) const {
    if (segments_.empty()) throw PathError("track '" + name + "': has no segments");
    return Spline(points(), std::move(name));
}

}  // namespace gg

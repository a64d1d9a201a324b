#include "game/services/paint_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/framework/game_namespace.h"

namespace gallop {

namespace {

// The margins are far above the rounding of `inside` in float (about 1e-7 of the values involved)
// and far below a pixel (1e-4 is a hundredth of a pixel at 100 pixels), so they cost a few more
// sample tests along the outline and never a wrong pixel.
constexpr double kMargin = 1e-4;       // picture units, and squared units for squared distances
constexpr double kAngleMargin = 0.02;  // degrees
constexpr double kNearCentre = 1e-3;   // picture units: closer in, a sample's angle is too uncertain
constexpr double kHeartMargin = 1e-3;  // of the heart's polynomial, whose values stay below 10

struct Range {
    double lo, hi;
};

// The range of v * v over v in r.
Range squared(Range r) {
    const double a = r.lo * r.lo, b = r.hi * r.hi;
    if (r.lo <= 0 && r.hi >= 0) return {0, std::max(a, b)};
    return {std::min(a, b), std::max(a, b)};
}

Range product(Range a, Range b) {
    const double p[] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
    return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
}

// The box moved so that `centre` is the origin and scaled by 1 / scale on each axis.
struct Offsets {
    Range x, y;
};
Offsets offsets(const SampleBox& b, vec2 centre, double sx = 1, double sy = 1) {
    Range x{(b.x0 - centre.x) / sx, (b.x1 - centre.x) / sx};
    Range y{(b.y0 - centre.y) / sy, (b.y1 - centre.y) / sy};
    if (x.lo > x.hi) std::swap(x.lo, x.hi);
    if (y.lo > y.hi) std::swap(y.lo, y.hi);
    return {x, y};
}

// The nearest and the farthest squared distance from the origin to the box of offsets.
Range distance2(const Offsets& o) {
    const Range x = squared(o.x), y = squared(o.y);
    return {x.lo + y.lo, x.hi + y.hi};
}

// Against a squared radius: Out if every point is beyond it, In if every point is within it.
Cover against(Range d2, double r2) {
    if (d2.lo > r2 + kMargin) return Cover::Out;
    if (d2.hi < r2 - kMargin) return Cover::In;
    return Cover::Part;
}

// The angle of (x, y) in degrees, 0..360, within 0.012 degrees (a polynomial on one octant, cheaper
// than atan2; kAngleMargin covers its error many times over).
double degreesAt(double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double big = std::max(ax, ay), small = std::min(ax, ay);
    const double t = big > 0 ? small / big : 0, t2 = t * t;
    double r = ((-0.0464964749 * t2 + 0.15931422) * t2 - 0.327622764) * t2 * t + t;
    if (ay > ax) r = 1.57079632679489662 - r;
    if (x < 0) r = 3.14159265358979324 - r;
    if (y < 0) r = -r;
    const double deg = r * (180.0 / 3.14159265358979324);
    return deg < 0 ? deg + 360 : deg;
}

struct Point {
    double x, y;
};

// Squared distances, which order as the distances do.
double segmentDistance2(Point p, Point a, Point b) {
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double len2 = abx * abx + aby * aby;
    double t = len2 > 0 ? ((p.x - a.x) * abx + (p.y - a.y) * aby) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = p.x - (a.x + t * abx), dy = p.y - (a.y + t * aby);
    return dx * dx + dy * dy;
}

double boxDistance2(Point p, const SampleBox& b) {
    const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
    const double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
    return dx * dx + dy * dy;
}

// Whether the segment a..b meets the box (clipped against each slab in turn).
bool segmentMeetsBox(Point a, Point b, const SampleBox& box) {
    double t0 = 0, t1 = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double start[2] = {a.x, a.y};
    const double lo[2] = {box.x0, box.y0}, hi[2] = {box.x1, box.y1};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        double ta = (lo[axis] - start[axis]) / d[axis], tb = (hi[axis] - start[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

SampleBox grown(const SampleBox& b, double by) {
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

std::array<Point, 4> corners(const SampleBox& b) {
    return {Point{b.x0, b.y0}, Point{b.x1, b.y0}, Point{b.x0, b.y1}, Point{b.x1, b.y1}};
}

}  // namespace

Cover Disc::cover(const SampleBox& box) const {
    const double r = radius;
    return against(distance2(offsets(box, centre)), r * r);
}

Cover Oval::cover(const SampleBox& box) const {
    if (!(radii.x != 0 && radii.y != 0 && std::isfinite(radii.x) && std::isfinite(radii.y)))
        return Cover::Part;
    return against(distance2(offsets(box, centre, radii.x, radii.y)), 1.0);
}

Cover Ring::cover(const SampleBox& box) const {
    const Offsets o = offsets(box, centre);
    const Range d2 = distance2(o);
    const double out2 = double(outer) * outer, in2 = double(inner) * inner;
    if (d2.lo > out2 + kMargin || d2.hi < in2 - kMargin) return Cover::Out;
    const bool radiallyIn = d2.hi < out2 - kMargin && d2.lo > in2 + kMargin;
    // Every angle passes the test (atan2 gives 0..360 here) for a full turn.
    const bool allAngles = a0 <= 0 && a1 >= 360;
    if (allAngles) return radiallyIn ? Cover::In : Cover::Part;
    // Angles are continuous over the box, with their extremes at its corners, unless the box holds the
    // centre or meets the ray at 0 degrees where they jump to 360.
    if (d2.lo < kNearCentre * kNearCentre) return Cover::Part;
    if (o.x.hi > -kMargin && o.y.lo < kMargin && o.y.hi > -kMargin) return Cover::Part;
    double lo = 360, hi = 0;
    for (double x : {o.x.lo, o.x.hi})
        for (double y : {o.y.lo, o.y.hi}) {
            const double deg = degreesAt(x, y);
            lo = std::min(lo, deg), hi = std::max(hi, deg);
        }
    if (hi < a0 - kAngleMargin || lo > a1 + kAngleMargin) return Cover::Out;
    return radiallyIn && lo > a0 + kAngleMargin && hi < a1 - kAngleMargin ? Cover::In : Cover::Part;
}

Cover Box::cover(const SampleBox& box) const {
    // `inside` only compares, so the answer is exact without a margin.
    if (box.x1 < lo.x || box.x0 > hi.x || box.y1 < lo.y || box.y0 > hi.y) return Cover::Out;
    if (box.x0 >= lo.x && box.x1 <= hi.x && box.y0 >= lo.y && box.y1 <= hi.y) return Cover::In;
    return Cover::Part;
}

Cover Outline::cover(const SampleBox& box) const {
    if (points.size() < 3) return Cover::Out;
    const SampleBox near = grown(box, kMargin);
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        if (segmentMeetsBox({points[i].x, points[i].y}, {points[j].x, points[j].y}, near)) return Cover::Part;
    // No edge comes near: the whole box lies on one side, the side of its middle.
    const vec2 middle(static_cast<float>((box.x0 + box.x1) / 2), static_cast<float>((box.y0 + box.y1) / 2));
    return inside(middle) ? Cover::In : Cover::Out;
}

Cover Capsule::cover(const SampleBox& box) const {
    const Point pa{a.x, a.y}, pb{b.x, b.y};
    const double r = radius;
    // The distance to a segment is convex, so its largest value over the box is at a corner.
    if (r > kMargin) {
        const double within2 = (r - kMargin) * (r - kMargin);
        bool allIn = true;
        for (Point c : corners(box)) allIn = allIn && segmentDistance2(c, pa, pb) < within2;
        if (allIn) return Cover::In;
    }
    if (segmentMeetsBox(pa, pb, box)) return Cover::Part;
    // Apart, the nearest two points are an end of the segment and the box, or a corner and the segment.
    double nearest2 = std::min(boxDistance2(pa, box), boxDistance2(pb, box));
    for (Point c : corners(box)) nearest2 = std::min(nearest2, segmentDistance2(c, pa, pb));
    const double beyond = std::max(r, 0.0) + kMargin;
    return nearest2 > beyond * beyond ? Cover::Out : Cover::Part;
}

Cover Heart::cover(const SampleBox& box) const {
    const float scale = size * 0.8f;
    if (!(scale > 0) || !std::isfinite(scale)) return Cover::Part;
    // The polynomial's range over the box, bounded term by term.
    const Offsets o = offsets(box, centre, scale, scale);
    const Range x2 = squared(o.x), y2 = squared(o.y);
    const Range y3{o.y.lo * o.y.lo * o.y.lo, o.y.hi * o.y.hi * o.y.hi};
    const Range k{x2.lo + y2.lo - 1, x2.hi + y2.hi - 1};
    const Range k3{k.lo * k.lo * k.lo, k.hi * k.hi * k.hi};
    const Range p = product(x2, y3);
    const double lo = k3.lo - p.hi, hi = k3.hi - p.lo;
    if (lo > kHeartMargin) return Cover::Out;
    if (hi < -kHeartMargin) return Cover::In;
    return Cover::Part;
}

}  // namespace gallop

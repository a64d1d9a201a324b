#include "platform/physics/oriented_box.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace gg {
namespace {

// Squared length below which an edge cross product counts as degenerate (edges within about 1e-6 rad).
constexpr double kParallelSq = 1e-12;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Columns are the box's local axes in world space.
glm::dmat3 axesOf(const glm::quat& q) {
    // Widened to double before normalising, so the columns are unit length to double precision; a
    // quaternion off unit length would otherwise distort the box.
    return glm::mat3_cast(glm::normalize(glm::dquat(q.w, q.x, q.y, q.z)));
}

// The float next to f towards minus or plus infinity, as std::nextafter gives it for a float that is
// not a number (the bits of floats of one sign are in the order of their size), without its call.
float nextFloat(float f, bool up) {
    if (f == 0)
        return up ? std::numeric_limits<float>::denorm_min() : -std::numeric_limits<float>::denorm_min();
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    bits += (f > 0) == up ? 1 : -1;
    std::memcpy(&f, &bits, sizeof bits);
    return f;
}

float roundDown(double v) {
    float f = static_cast<float>(v);
    return static_cast<double>(f) > v ? nextFloat(f, false) : f;
}

float roundUp(double v) {
    float f = static_cast<float>(v);
    return static_cast<double>(f) < v ? nextFloat(f, true) : f;
}

}  // namespace

std::string boxProblem(const OrientedBox& box) {
    if (!finite(box.center)) return "center is not finite";
    if (!finite(box.halfExtents)) return "half extents are not finite";
    if (box.halfExtents.x < 0 || box.halfExtents.y < 0 || box.halfExtents.z < 0)
        return "half extent is negative";
    const glm::quat& q = box.rotation;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return "rotation is not finite";
    // This is a squared length, so a quaternion shorter than 1e-6 counts as zero. Other lengths
    // pass, since axesOf normalises them.
    if (glm::dot(glm::dvec4(q.x, q.y, q.z, q.w), glm::dvec4(q.x, q.y, q.z, q.w)) < 1e-12)
        return "rotation is zero";
    return {};
}

Bounds boundsOf(const OrientedBox& box) {
    const glm::dmat3 r = axesOf(box.rotation);
    const glm::dvec3 h(box.halfExtents);
    // Each local axis adds its half extent times the size of its world components. Half extents of
    // 1 turned 45 degrees about z reach about 1.414 in x and y, and 1 in z.
    const glm::dvec3 reach = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
    const glm::dvec3 lo = glm::dvec3(box.center) - reach;
    const glm::dvec3 hi = glm::dvec3(box.center) + reach;
    return {{roundDown(lo.x), roundDown(lo.y), roundDown(lo.z)},
            {roundUp(hi.x), roundUp(hi.y), roundUp(hi.z)}};
}

// Inclusive: bounds that only touch count as overlapping, so this can say yes where boxesOverlap
// says no.
bool boundsOverlap(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool boxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    // Everything in a's frame: b's axes become the columns of r, the offset between centres becomes t.
    const glm::dmat3 ra = axesOf(a.rotation);
    const glm::dmat3 r = glm::transpose(ra) * axesOf(b.rotation);
    const glm::dvec3 t = glm::transpose(ra) * (glm::dvec3(b.center) - glm::dvec3(a.center));
    const glm::dvec3 ea(a.halfExtents);
    const glm::dvec3 eb(b.halfExtents);

    // Separated on axis l (of length len) when the centres are at least the two reaches apart, less the slop.
    auto separatedOn = [&](const glm::dvec3& l, double len) {
        const double reachA = glm::dot(ea, glm::abs(l));
        const double reachB = eb.x * std::abs(glm::dot(l, r[0])) + eb.y * std::abs(glm::dot(l, r[1])) +
                              eb.z * std::abs(glm::dot(l, r[2]));
        // Edge axes are not unit length, so distance and reaches all carry the factor len and the
        // slop must too. Two unit cubes with centres 1 apart give 1 >= 0.5 + 0.5 - 0.00001:
        // separated.
        return std::abs(glm::dot(t, l)) >= reachA + reachB - kTouchSlop * len;
    };

    for (int i = 0; i < 3; ++i) {
        glm::dvec3 axis(0.0);
        axis[i] = 1.0;
        if (separatedOn(axis, 1.0)) return false;
    }
    for (int j = 0; j < 3; ++j)
        if (separatedOn(r[j], 1.0)) return false;
    for (int i = 0; i < 3; ++i) {
        glm::dvec3 axis(0.0);
        axis[i] = 1.0;
        for (int j = 0; j < 3; ++j) {
            const glm::dvec3 l = glm::cross(axis, r[j]);
            const double lenSq = glm::dot(l, l);
            // With l near zero both sides of the comparison are near zero, and rounding alone
            // could report a separation.
            if (lenSq < kParallelSq) continue;
            if (separatedOn(l, std::sqrt(lenSq))) return false;
        }
    }
    return true;
}

std::optional<BoxEntry> rayEntry(const OrientedBox& box, const glm::dvec3& origin,
                                 const glm::dvec3& unitDirection, double skin) {
    const glm::dmat3 axes = axesOf(box.rotation);
    const glm::dmat3 toLocal = glm::transpose(axes);
    const glm::dvec3 o = toLocal * (origin - glm::dvec3(box.center));
    // Rotation keeps lengths, so distances along the local ray are also world distances.
    const glm::dvec3 d = toLocal * unitDirection;

    // The ray is inside the box between the latest slab entry and the earliest slab exit. With
    // half extents 1, origin (-5, 0, 0) and direction +x, the x slab gives 4 and 6: distance 4,
    // normal -x.
    double enter = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    int face = -1;
    double faceSign = 1.0;
    for (int i = 0; i < 3; ++i) {
        const double h = box.halfExtents[i];
        // Dividing by a component this small would give huge values, or NaN for an origin exactly
        // on the slab's plane.
        if (std::abs(d[i]) < 1e-15) {
            if (std::abs(o[i]) > h) return std::nullopt;  // parallel to this slab and outside it
            continue;
        }
        const double t1 = (-h - o[i]) / d[i];
        const double t2 = (h - o[i]) / d[i];
        const double nearT = std::min(t1, t2);
        if (nearT > enter) {
            enter = nearT;
            face = i;
            faceSign = d[i] > 0 ? -1.0 : 1.0;
        }
        exit = std::min(exit, std::max(t1, t2));
    }
    // No face means no slab was crossed; enter > exit is a miss. An origin inside the box, or a
    // box behind it, gives a negative enter, which the skin test drops for a skin of zero or more.
    if (face < 0 || enter > exit || enter <= skin) return std::nullopt;
    return BoxEntry{enter, axes[face] * faceSign};
}

}  // namespace gg

// The shapes PicturePainter fills. Each one answers two questions: whether one sample point is inside
// (`inside`, the test that decides a pixel's coverage, sample by sample), and how a box of sample
// points lies against the shape (`cover`: all outside, all inside, or not known). The painter fills or
// skips whole blocks of pixels on the strength of `cover` and tests sample by sample only along the
// outline, so `cover` must never answer In or Out for a box in which one sample would test otherwise:
// it decides with a margin well above the rounding of `inside`, and answers Part when in doubt.
#pragma once
#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <span>
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/math.h"

namespace gallop {

enum class Cover { Out, In, Part };

// Holds every sample point of a block of pixels, in picture units (0..1 across the picture).
struct SampleBox {
    double x0, y0, x1, y1;
};

struct Disc {
    vec2 centre;
    float radius;
    bool inside(vec2 p) const { return glm::dot(p - centre, p - centre) <= radius * radius; }
    Cover cover(const SampleBox& box) const;
};

struct Oval {
    vec2 centre, radii;
    bool inside(vec2 p) const {
        const vec2 d = (p - centre) / radii;
        return glm::dot(d, d) <= 1.0f;
    }
    Cover cover(const SampleBox& box) const;
};

// The band between two radii, limited to angles a0..a1 (degrees, counter-clockwise from +x).
struct Ring {
    vec2 centre;
    float outer, inner, a0, a1;
    bool inside(vec2 p) const {
        const vec2 d = p - centre;
        const float r2 = glm::dot(d, d);
        if (r2 > outer * outer || r2 < inner * inner) return false;
        float deg = glm::degrees(std::atan2(d.y, d.x));
        if (deg < 0) deg += 360;
        return deg >= a0 && deg <= a1;
    }
    Cover cover(const SampleBox& box) const;
};

struct Box {
    vec2 lo, hi;
    bool inside(vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
    Cover cover(const SampleBox& box) const;
};

// A simple or crossing outline, filled by the even-odd rule.
struct Outline {
    std::vector<vec2> points;
    bool inside(vec2 p) const {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const vec2 a = points[i], b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }
    Cover cover(const SampleBox& box) const;
};

// The points within `radius` of the segment a..b: a thick stroke with round ends.
struct Capsule {
    vec2 a, b;
    float radius;
    bool inside(vec2 p) const {
        const vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + t * ab)) <= radius;
    }
    Cover cover(const SampleBox& box) const;
};

// (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, the classic heart curve, scaled to fit in `size`.
struct Heart {
    vec2 centre;
    float size;
    bool inside(vec2 p) const {
        const vec2 d = (p - centre) / (size * 0.8f);
        const float k = d.x * d.x + d.y * d.y - 1;
        return k * k * k - d.x * d.x * d.y * d.y * d.y <= 0;
    }
    Cover cover(const SampleBox& box) const;
};

// What `keep` holds and `hole` does not.
template <class Keep, class Hole>
struct Cut {
    Keep keep;
    Hole hole;
    bool inside(vec2 p) const { return keep.inside(p) && !hole.inside(p); }
    Cover cover(const SampleBox& box) const {
        const Cover k = keep.cover(box);
        if (k == Cover::Out) return Cover::Out;
        const Cover h = hole.cover(box);
        if (h == Cover::In) return Cover::Out;
        return k == Cover::In && h == Cover::Out ? Cover::In : Cover::Part;
    }
};

template <class S>
concept PaintShape = requires(const S& shape, vec2 p, const SampleBox& box) {
    { shape.inside(p) } -> std::convertible_to<bool>;
    { shape.cover(box) } -> std::same_as<Cover>;
};

// Any test at all; the painter then tests every sample.
struct Predicate {
    std::function<bool(vec2)> test;
    bool inside(vec2 p) const { return test(p); }
    Cover cover(const SampleBox&) const { return Cover::Part; }
};

}  // namespace gallop

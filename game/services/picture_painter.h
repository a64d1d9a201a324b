// PicturePainter: draws small pictures (shop items, button icons) in code, as the game's art is made
// in code: filled shapes in flat colours on a transparent texture, each edge smoothed by sampling
// every pixel on a 4 x 4 grid. Coordinates run from (0, 0) at the bottom-left corner of the picture
// to (1, 1) at its top-right.
//
// A fill walks the shape's box as a tree of pixel blocks: a block the shape covers whole is filled
// row by row, one it misses is skipped, and only the pixels on the outline are sampled one by one
// (see paint_shapes.h), so a picture costs about its outline rather than its area.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

#include "game/framework/game_namespace.h"
#include "game/services/paint_shapes.h"
#include "platform/core/math.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"

namespace gallop {

class PicturePainter {
public:
    using Inside = std::function<bool(vec2)>;

    explicit PicturePainter(int size = 96);

    // Covers what `shape` holds within the box [lo, hi] with `colour`, over what is there already.
    template <PaintShape Shape>
    PicturePainter& fill(vec2 lo, vec2 hi, const Shape& shape, const Color& colour);
    // The same for any test of a point; every sample of the box is tested.
    PicturePainter& fill(vec2 lo, vec2 hi, const Inside& inside, const Color& colour) {
        return fill(lo, hi, Predicate{inside}, colour);
    }
    PicturePainter& circle(vec2 centre, float radius, const Color& colour);
    PicturePainter& ellipse(vec2 centre, vec2 radii, const Color& colour);
    // The band between two radii, limited to angles a0..a1 (degrees, counter-clockwise from +x).
    PicturePainter& arc(vec2 centre, float outer, float inner, float a0, float a1, const Color& colour);
    PicturePainter& rect(vec2 lo, vec2 hi, const Color& colour);
    // A simple polygon, filled by the even-odd rule.
    PicturePainter& polygon(std::span<const vec2> points, const Color& colour);
    PicturePainter& polygon(std::initializer_list<vec2> points, const Color& colour) {
        return polygon(std::span<const vec2>(points.begin(), points.size()), colour);
    }
    // A star of `points` tips, the first one pointing up.
    PicturePainter& star(vec2 centre, float outer, float inner, int points, const Color& colour);
    PicturePainter& heart(vec2 centre, float size, const Color& colour);
    // A thick straight stroke with round ends.
    PicturePainter& line(vec2 a, vec2 b, float width, const Color& colour);

    int size() const { return size_; }
    const Texture& texture() const { return *texture_; }
    // The picture as a sprite of the whole texture, pivot in the middle. The painter starts afresh.
    std::shared_ptr<const Sprite> sprite();
    // The picture's texture, applied. The painter starts afresh.
    std::shared_ptr<Texture> take();

private:
    static constexpr int kGrid = 4;  // samples per pixel along each axis

    struct Block {  // pixels x0..x1, y0..y1, ends included
        int x0, y0, x1, y1;
    };

    // The picture-unit coordinate of sample `sub` of pixel `pixel`, along either axis.
    float sampleAt(int pixel, int sub) const { return (pixel + (sub + 0.5f) / kGrid) / size_; }
    SampleBox samples(const Block& b) const {
        return {sampleAt(b.x0, 0), sampleAt(b.y0, 0), sampleAt(b.x1, kGrid - 1), sampleAt(b.y1, kGrid - 1)};
    }
    template <class Shape>
    int hits(const Shape& shape, int x, int y) const;
    template <class Shape>
    void fillBlock(const Shape& shape, const Block& b, const Color& colour);
    // An outline by sample rows: where a row crosses its edges depends on the row alone, so each row's
    // crossings are worked out once (as Outline::inside works them out) and counted off along it.
    void fillOutline(const Outline& outline, const Block& b, const Color& colour);
    // How many samples of a picture row lie left of x (sample n is sample n % 4 of pixel n / 4).
    int samplesLeftOf(float x) const;
    // Lays `colour` over one pixel with `hits` of its samples covered, or over a block wholly covered.
    void blend(int x, int y, int hits, const Color& colour);
    void blendWhole(const Block& b, const Color& colour);

    int size_;
    std::shared_ptr<Texture> texture_;
};

template <PaintShape Shape>
PicturePainter& PicturePainter::fill(vec2 lo, vec2 hi, const Shape& shape, const Color& colour) {
    const Block all{std::max(0, static_cast<int>(std::floor(lo.x * size_))),
                    std::max(0, static_cast<int>(std::floor(lo.y * size_))),
                    std::min(size_ - 1, static_cast<int>(std::ceil(hi.x * size_))),
                    std::min(size_ - 1, static_cast<int>(std::ceil(hi.y * size_)))};
    if (all.x0 > all.x1 || all.y0 > all.y1) return *this;
    if constexpr (std::is_same_v<Shape, Outline>)
        fillOutline(shape, all, colour);
    else
        fillBlock(shape, all, colour);
    return *this;
}

template <class Shape>
int PicturePainter::hits(const Shape& shape, int x, int y) const {
    float xs[kGrid], ys[kGrid];
    for (int s = 0; s < kGrid; ++s) xs[s] = sampleAt(x, s), ys[s] = sampleAt(y, s);
    int n = 0;
    for (int sy = 0; sy < kGrid; ++sy)
        for (int sx = 0; sx < kGrid; ++sx) n += shape.inside(vec2(xs[sx], ys[sy])) ? 1 : 0;
    return n;
}

template <class Shape>
void PicturePainter::fillBlock(const Shape& shape, const Block& b, const Color& colour) {
    switch (shape.cover(samples(b))) {
        case Cover::Out:
            return;
        case Cover::In:
            blendWhole(b, colour);
            return;
        case Cover::Part:
            break;
    }
    if (b.x0 == b.x1 && b.y0 == b.y1) {
        if (const int n = hits(shape, b.x0, b.y0); n > 0) blend(b.x0, b.y0, n, colour);
        return;
    }
    // Halve the longer side.
    if (b.x1 - b.x0 >= b.y1 - b.y0) {
        const int mid = (b.x0 + b.x1) / 2;
        fillBlock(shape, {b.x0, b.y0, mid, b.y1}, colour);
        fillBlock(shape, {mid + 1, b.y0, b.x1, b.y1}, colour);
    } else {
        const int mid = (b.y0 + b.y1) / 2;
        fillBlock(shape, {b.x0, b.y0, b.x1, mid}, colour);
        fillBlock(shape, {b.x0, mid + 1, b.x1, b.y1}, colour);
    }
}

}  // namespace gallop

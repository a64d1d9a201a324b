// PicturePainter: draws small pictures (shop items, button icons) in code, as the game's art is made
// in code: filled shapes in flat colours on a transparent texture, each edge smoothed by sampling
// every pixel on a 4 x 4 grid. Coordinates run from (0, 0) at the bottom-left corner of the picture
// to (1, 1) at its top-right.
#pragma once
#include <functional>
#include <memory>
#include <span>

#include "game/framework/game_namespace.h"
#include "platform/core/math.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"

namespace gallop {

class PicturePainter {
public:
    using Inside = std::function<bool(vec2)>;

    explicit PicturePainter(int size = 96);

    // Covers what `inside` holds within the box [lo, hi] with `colour`, over what is there already.
    PicturePainter& fill(vec2 lo, vec2 hi, const Inside& inside, const Color& colour);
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

    const Texture& texture() const { return *texture_; }
    // The picture as a sprite of the whole texture, pivot in the middle. The painter starts afresh.
    std::shared_ptr<const Sprite> sprite();

private:
    int size_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace gallop

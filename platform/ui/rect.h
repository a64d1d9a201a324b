// A rectangle in pixels: one corner and a size. The overlay counts from the top-left corner with y
// down; the UI's screen rectangles count from the bottom-left corner with y up. Each use says which.
#pragma once
#include "platform/core/math.h"

namespace gg {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges at the low end count, those at the high end do not, so tiled rectangles never share a point.
    bool contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace gg

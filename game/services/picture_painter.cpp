#include "game/services/picture_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/framework/game_namespace.h"

namespace gallop {

PicturePainter::PicturePainter(int size) : size_(size), texture_(std::make_shared<Texture>(size, size)) {}

void PicturePainter::blend(int x, int y, int hits, const Color& colour) {
    Rgba8& pixel =
        texture_->data()[static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)];
    // Straight-alpha "over": the shape's coverage times its alpha lies on top of what is there.
    const float a = colour.a * static_cast<float>(hits) / (kGrid * kGrid);
    const Color under = pixel.toColor();
    const float outA = a + under.a * (1 - a);
    auto mix = [&](float top, float bottom) {
        return outA > 0 ? (top * a + bottom * under.a * (1 - a)) / outA : 0.0f;
    };
    pixel = Rgba8::fromColor({mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b), outA});
}

void PicturePainter::blendWhole(const Block& b, const Color& colour) {
    const std::span<Rgba8> pixels = texture_->data();
    auto row = [&](int y) {
        return pixels.subspan(static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(b.x0),
                              static_cast<size_t>(b.x1 - b.x0 + 1));
    };
    if (colour.a == 1.0f) {
        // Whole coverage of an opaque colour hides what was there: "over" gives the colour itself.
        const Rgba8 solid = Rgba8::fromColor(colour);
        for (int y = b.y0; y <= b.y1; ++y) std::ranges::fill(row(y), solid);
        return;
    }
    // Otherwise the result depends on the pixel below only; neighbours are mostly alike.
    Rgba8 lastUnder{}, lastOut{};
    bool known = false;
    for (int y = b.y0; y <= b.y1; ++y) {
        int x = b.x0;
        for (Rgba8& pixel : row(y)) {
            if (!known || !(pixel == lastUnder)) {
                lastUnder = pixel;
                blend(x, y, kGrid * kGrid, colour);
                lastOut = pixel;
                known = true;
            } else {
                pixel = lastOut;
            }
            ++x;
        }
    }
}

PicturePainter& PicturePainter::circle(vec2 c, float r, const Color& colour) {
    return fill(c - r, c + r, Disc{c, r}, colour);
}

PicturePainter& PicturePainter::ellipse(vec2 c, vec2 radii, const Color& colour) {
    return fill(c - radii, c + radii, Oval{c, radii}, colour);
}

PicturePainter& PicturePainter::arc(vec2 c, float outer, float inner, float a0, float a1,
                                    const Color& colour) {
    return fill(c - outer, c + outer, Ring{c, outer, inner, a0, a1}, colour);
}

PicturePainter& PicturePainter::rect(vec2 lo, vec2 hi, const Color& colour) {
    return fill(lo, hi, Box{lo, hi}, colour);
}

PicturePainter& PicturePainter::polygon(std::span<const vec2> points, const Color& colour) {
    if (points.size() < 3) return *this;
    vec2 lo = points[0], hi = points[0];
    for (vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return fill(lo, hi, Outline{std::vector<vec2>(points.begin(), points.end())}, colour);
}

PicturePainter& PicturePainter::star(vec2 c, float outer, float inner, int points, const Color& colour) {
    std::vector<vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = glm::radians(90.0f + 180.0f * i / points);
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + r * vec2(std::cos(angle), std::sin(angle)));
    }
    return polygon(pts, colour);
}

PicturePainter& PicturePainter::heart(vec2 c, float s, const Color& colour) {
    return fill(c - s, c + s, Heart{c, s}, colour);
}

PicturePainter& PicturePainter::line(vec2 a, vec2 b, float width, const Color& colour) {
    const float r = width * 0.5f;
    return fill(glm::min(a, b) - r, glm::max(a, b) + r, Capsule{a, b, r}, colour);
}

std::shared_ptr<Texture> PicturePainter::take() {
    texture_->apply();
    auto out = std::move(texture_);
    texture_ = std::make_shared<Texture>(size_, size_);
    return out;
}

std::shared_ptr<const Sprite> PicturePainter::sprite() {
    auto texture = take();
    return std::make_shared<const Sprite>(std::move(texture), SpriteRect{0, 0, float(size_), float(size_)},
                                          vec2(0.5f));
}

}  // namespace gallop

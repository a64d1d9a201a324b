#include "game/services/picture_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/framework/game_namespace.h"

namespace gallop {

namespace {
constexpr int kGrid = 4;  // samples per pixel along each axis

bool insidePolygon(std::span<const vec2> pts, vec2 p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const vec2 a = pts[i], b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float segmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}
}  // namespace

PicturePainter::PicturePainter(int size) : size_(size), texture_(std::make_shared<Texture>(size, size)) {}

PicturePainter& PicturePainter::fill(vec2 lo, vec2 hi, const Inside& inside, const Color& colour) {
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * size_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y * size_)));
    const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(hi.x * size_)));
    const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(hi.y * size_)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx)
                    if (inside(vec2((x + (sx + 0.5f) / kGrid) / size_, (y + (sy + 0.5f) / kGrid) / size_)))
                        ++hits;
            if (hits == 0) continue;
            // Straight-alpha "over": the shape's coverage times its alpha lies on top of what is there.
            const float a = colour.a * static_cast<float>(hits) / (kGrid * kGrid);
            const Color under = texture_->pixel(x, y).toColor();
            const float outA = a + under.a * (1 - a);
            auto mix = [&](float top, float bottom) {
                return outA > 0 ? (top * a + bottom * under.a * (1 - a)) / outA : 0.0f;
            };
            texture_->setPixel(x, y,
                               Rgba8::fromColor({mix(colour.r, under.r), mix(colour.g, under.g),
                                                 mix(colour.b, under.b), outA}));
        }
    }
    return *this;
}

PicturePainter& PicturePainter::circle(vec2 c, float r, const Color& colour) {
    return fill(
        c - r, c + r, [=](vec2 p) { return glm::dot(p - c, p - c) <= r * r; }, colour);
}

PicturePainter& PicturePainter::ellipse(vec2 c, vec2 radii, const Color& colour) {
    return fill(
        c - radii, c + radii,
        [=](vec2 p) {
            const vec2 d = (p - c) / radii;
            return glm::dot(d, d) <= 1.0f;
        },
        colour);
}

PicturePainter& PicturePainter::arc(vec2 c, float outer, float inner, float a0, float a1,
                                    const Color& colour) {
    return fill(
        c - outer, c + outer,
        [=](vec2 p) {
            const vec2 d = p - c;
            const float r2 = glm::dot(d, d);
            if (r2 > outer * outer || r2 < inner * inner) return false;
            float deg = glm::degrees(std::atan2(d.y, d.x));
            if (deg < 0) deg += 360;
            return deg >= a0 && deg <= a1;
        },
        colour);
}

PicturePainter& PicturePainter::rect(vec2 lo, vec2 hi, const Color& colour) {
    return fill(
        lo, hi, [=](vec2 p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }, colour);
}

PicturePainter& PicturePainter::polygon(std::span<const vec2> points, const Color& colour) {
    if (points.size() < 3) return *this;
    vec2 lo = points[0], hi = points[0];
    for (vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    std::vector<vec2> pts(points.begin(), points.end());
    return fill(
        lo, hi, [pts](vec2 p) { return insidePolygon(pts, p); }, colour);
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
    // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, the classic heart curve, scaled to fit in `s`.
    return fill(
        c - s, c + s,
        [=](vec2 p) {
            const vec2 d = (p - c) / (s * 0.8f);
            const float k = d.x * d.x + d.y * d.y - 1;
            return k * k * k - d.x * d.x * d.y * d.y * d.y <= 0;
        },
        colour);
}

PicturePainter& PicturePainter::line(vec2 a, vec2 b, float width, const Color& colour) {
    const float r = width * 0.5f;
    return fill(
        glm::min(a, b) - r, glm::max(a, b) + r, [=](vec2 p) { return segmentDistance(p, a, b) <= r; },
        colour);
}

std::shared_ptr<const Sprite> PicturePainter::sprite() {
    texture_->apply();
    auto out =
        std::make_shared<const Sprite>(texture_, SpriteRect{0, 0, float(size_), float(size_)}, vec2(0.5f));
    texture_ = std::make_shared<Texture>(size_, size_);
    return out;
}

}  // namespace gallop

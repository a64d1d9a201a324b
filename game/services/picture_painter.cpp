/*
 * Paints shapes with smooth edges onto a square texture, weighting a pixel's colour by how many of
 * its kGrid * kGrid samples are covered. The shape methods work out bounds and pass them with the
 * shape to fill, returning the painter so calls can be chained. blend colours one pixel,
 * blendWhole a fully covered block, and fillOutline a polygon's part of a block. Later shapes lie
 * over earlier ones until take() hands the texture over and starts an empty one.
 */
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
    // White at alpha 0.5 over opaque black gives a = 0.5, outA = 0.5 + 1 * 0.5 = 1 and channels of
    // (1 * 0.5 + 0) / 1 = 0.5. Over a clear pixel the colour stays undimmed and only the alpha is
    // partial.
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
        for (int y = b.y0; y <= b.y1; ++y) {
            const std::span<Rgba8> r = row(y);
            std::fill(r.begin(), r.end(), solid);
        }
        return;
    }
    // Otherwise the result depends on the pixel below only; neighbours are mostly alike.
    Rgba8 lastUnder{}, lastOut{};
    // Needed for the first pixel, which may equal the default lastUnder before lastOut holds any
    // result.
    bool known = false;
    for (int y = b.y0; y <= b.y1; ++y) {
        int x = b.x0;
        for (Rgba8& pixel : row(y)) {
            if (!known || !(pixel == lastUnder)) {
                // Saved first because blend overwrites this same pixel in the texture; afterwards
                // `pixel` reads as the result.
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

// Counts the samples of a row that lie strictly left of x, from 0 to size_ * kGrid. Sample n
// belongs to pixel n / kGrid. Comparing the real sample positions keeps the count in step with the
// `p.x <` test in Outline::inside.
int PicturePainter::samplesLeftOf(float x) const {
    const int all = size_ * kGrid;
    auto at = [&](int n) { return sampleAt(n / kGrid, n % kGrid); };
    // A guess from the spacing, then exact steps over the samples themselves.
    const float guess = std::floor(x * static_cast<float>(all));
    // Clamped while still a float, because converting a value beyond int's range is undefined.
    int n = guess < 0 ? 0 : guess > static_cast<float>(all) ? all : static_cast<int>(guess);
    while (n > 0 && !(at(n - 1) < x)) --n;
    while (n < all && at(n) < x) ++n;
    return n;
}

// Finds where each line of samples crosses the outline and counts whole spans between crossings,
// instead of testing sample by sample. For one pixel row, `part` collects the ends of spans, and
// `whole` records where runs of fully spanned pixels start and stop.
void PicturePainter::fillOutline(const Outline& outline, const Block& b, const Color& colour) {
    const std::vector<vec2>& pts = outline.points;
    if (pts.size() < 3) return;
    const int width = b.x1 - b.x0 + 1;
    const int first = b.x0 * kGrid, end = (b.x1 + 1) * kGrid;  // the block's samples along a row
    std::vector<int> whole(static_cast<size_t>(width) + 1), part(static_cast<size_t>(width));
    std::vector<float> crossings;
    std::vector<int> bounds;
    // Adds the samples first..last-1 (block row numbering) to the pixels' counts.
    auto add = [&](int from, int to) {
        from = std::max(from, first) - first;
        to = std::min(to, end) - first;
        if (from >= to) return;
        // If kGrid were 4, from = 2 and to = 14 would give px0 = 0 and px1 = 3: two samples each
        // for pixels 0 and 3, then +4 at whole[1] and -4 at whole[3], so pixels 1 and 2 get four
        // each, 12 in all.
        const int px0 = from / kGrid, px1 = (to - 1) / kGrid;
        if (px0 == px1) {
            part[static_cast<size_t>(px0)] += to - from;
            return;
        }
        part[static_cast<size_t>(px0)] += (px0 + 1) * kGrid - from;
        part[static_cast<size_t>(px1)] += to - px1 * kGrid;
        if (px0 + 1 <= px1 - 1) {
            whole[static_cast<size_t>(px0 + 1)] += kGrid;
            whole[static_cast<size_t>(px1)] -= kGrid;
        }
    };
    const bool opaque = colour.a == 1.0f;
    const Rgba8 solid = Rgba8::fromColor(colour);
    const std::span<Rgba8> pixels = texture_->data();
    for (int y = b.y0; y <= b.y1; ++y) {
        std::fill(whole.begin(), whole.end(), 0);
        std::fill(part.begin(), part.end(), 0);
        for (int sy = 0; sy < kGrid; ++sy) {
            const float py = sampleAt(y, sy);
            crossings.clear();
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const vec2 a = pts[i], c = pts[j];
                // A corner exactly on the line counts as below it, so an outline passing through
                // it is crossed once, not twice. Horizontal edges never pass the test, which keeps
                // the divisor from being 0.
                if ((a.y > py) != (c.y > py))
                    crossings.push_back((c.x - a.x) * (py - a.y) / (c.y - a.y) + a.x);
            }
            if (crossings.empty()) continue;
            std::sort(crossings.begin(), crossings.end());
            // A sample is inside when an odd number of crossings lie right of it (x < crossing): from
            // the sample where j crossings lie at or left of it to the next such bound, m - j lie right.
            const int m = static_cast<int>(crossings.size());
            // The bounds run from 0 through the sorted crossings to the row's end. With crossings
            // at samples 5 and 12, m = 2 and only j = 1 leaves an odd number to the right, so
            // samples 5..11 are added.
            bounds.assign(1, 0);
            for (float x : crossings) bounds.push_back(samplesLeftOf(x));
            bounds.push_back(size_ * kGrid);
            for (int j = 0; j <= m; ++j)
                if ((m - j) % 2 == 1) add(bounds[static_cast<size_t>(j)], bounds[static_cast<size_t>(j) + 1]);
        }
        int run = 0;
        Rgba8* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(size_);
        for (int i = 0; i < width; ++i) {
            run += whole[static_cast<size_t>(i)];
            // Each of the kGrid sample lines adds at most kGrid, so the full count means the whole
            // pixel is covered.
            const int n = run + part[static_cast<size_t>(i)];
            if (n == kGrid * kGrid && opaque)
                row[b.x0 + i] = solid;
            else if (n > 0)
                blend(b.x0 + i, y, n, colour);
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
    // Also protects points[0] below, which an empty span does not have.
    if (points.size() < 3) return *this;
    vec2 lo = points[0], hi = points[0];
    for (vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return fill(lo, hi, Outline{std::vector<vec2>(points.begin(), points.end())}, colour);
}

PicturePainter& PicturePainter::star(vec2 c, float outer, float inner, int points, const Color& colour) {
    std::vector<vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the radii, starting straight up: 5 points step by 36 degrees,
        // outer at 90, inner at 126, outer at 162.
        const float angle = glm::radians(90.0f + 180.0f * i / points);
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + r * vec2(std::cos(angle), std::sin(angle)));
    }
    return polygon(pts, colour);
}

// The curve rises to about 1.24 in its own units, which Heart scales by 0.8 * s, so it stays just
// within s of the centre.
PicturePainter& PicturePainter::heart(vec2 c, float s, const Color& colour) {
    return fill(c - s, c + s, Heart{c, s}, colour);
}

PicturePainter& PicturePainter::line(vec2 a, vec2 b, float width, const Color& colour) {
    const float r = width * 0.5f;
    // The round ends reach past a and b by r, so the bounds must grow too: x from 0.2 to 0.8 at
    // width 0.1 covers 0.15..0.85.
    return fill(glm::min(a, b) - r, glm::max(a, b) + r, Capsule{a, b, r}, colour);
}

std::shared_ptr<Texture> PicturePainter::take() {
    texture_->apply();
    auto out = std::move(texture_);
    // The move left texture_ null; a new texture lets painting go on without touching the one
    // handed out.
    texture_ = std::make_shared<Texture>(size_, size_);
    return out;
}

std::shared_ptr<const Sprite> PicturePainter::sprite() {
    // This empties the painter, so a second call gives a sprite without the earlier shapes.
    auto texture = take();
    return std::make_shared<const Sprite>(std::move(texture), SpriteRect{0, 0, float(size_), float(size_)},
                                          vec2(0.5f));
}

}  // namespace gallop

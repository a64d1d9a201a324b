/*
 * Packs glyphs left to right on shelves that stack upwards in one texture, rendering each code
 * point and size once. Lookups go through glyph(), which calls place() for room, and place() calls
 * grow() while the shelf does not fit. New pixels only mark the atlas dirty; applyChanges() must
 * run before drawing to publish them. Running out of room is remembered until beginFrame() resets
 * the atlas.
 */
#include "platform/render/gl/glyph_atlas.h"

#include <algorithm>

namespace gg {

namespace {
constexpr int kPad = 1;  // keeps bilinear sampling from bleeding into neighbours
}

GlyphAtlas::GlyphAtlas(FontSet& fonts, int initialHeight)
    : fonts_(fonts),
      texture_(std::make_shared<Texture>(kWidth, std::clamp(initialHeight, 64, kMaxSize))),
      initialHeight_(std::clamp(initialHeight, 64, kMaxSize)) {
    texture_->setWrap(TextureWrap::Clamp);
    texture_->setFilter(TextureFilter::Bilinear);
    // White even where alpha is 0, so filtering at a glyph's edge fades its coverage without
    // darkening its colour.
    texture_->fill({255, 255, 255, 0});
    texture_->apply();
}

LineMetrics GlyphAtlas::metrics(int pixelSize) {
    auto it = metrics_.find(pixelSize);
    if (it != metrics_.end()) return it->second;
    return metrics_[pixelSize] = fonts_.metrics(pixelSize);
}

// Finds room for a w by h glyph and returns its bottom-left pixel. On an empty atlas a 10 by 12
// glyph lands at (1, 1), leaving shelfX_ 11 and shelfHeight_ 13; the next on that shelf starts at
// x 12, and the next shelf's glyphs at y 15.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > texture_->width()) return false;
    if (shelfX_ + w + kPad > texture_->width()) {
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + kPad + h + kPad > texture_->height()) {
        if (texture_->height() >= kMaxSize) return false;
        grow();
    }
    x = shelfX_ + kPad;
    y = shelfY_ + kPad;
    shelfX_ = x + w;
    shelfHeight_ = std::max(shelfHeight_, h + kPad);
    return true;
}

void GlyphAtlas::grow() {
    // Rows count from the bottom, so doubling the height keeps every placed glyph where it was.
    const int w = texture_->width();
    const int oldH = texture_->height();
    // Copied out first because the resize and fill below replace the contents.
    std::vector<Rgba8> old(texture_->data().begin(), texture_->data().end());
    texture_->resize(w, std::min(oldH * 2, kMaxSize));
    texture_->fill({255, 255, 255, 0});
    std::copy(old.begin(), old.end(), texture_->data().begin());
    dirty_ = true;
}

// The reference stays good until reset() for a kept glyph, as map growth does not move elements.
// One to spare_ is overwritten by the next glyph that finds no room.
const AtlasGlyph& GlyphAtlas::glyph(char32_t codePoint, int pixelSize) {
    const auto k = key(codePoint, pixelSize);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;
    GlyphBitmap bm = fonts_.render(codePoint, pixelSize);
    AtlasGlyph g;
    g.left = bm.left;
    // Turns the top edge into the bottom one: top 20 and height 26 give -6, a descent of 6 below
    // the baseline.
    g.bottom = bm.top - bm.height;
    g.advance = bm.advance;
    // Blank glyphs such as spaces skip packing but are still cached for their advance.
    if (bm.width > 0 && bm.height > 0) {
        int x = 0, y = 0;
        if (place(bm.width, bm.height, x, y)) {
            g.x = x, g.y = y, g.width = bm.width, g.height = bm.height;
            // Fetched after place(), which may have grown the texture and changed its storage.
            auto pixels = texture_->data();
            const int texW = texture_->width();
            for (int row = 0; row < bm.height; ++row) {
                // FreeType gives the top row first; the texture keeps the bottom row first.
                const int ty = y + bm.height - 1 - row;
                for (int col = 0; col < bm.width; ++col)
                    pixels[static_cast<size_t>(ty) * texW + x + col].a =
                        bm.coverage[static_cast<size_t>(row) * bm.width + col];
            }
            dirty_ = true;
        } else {
            full_ = true;  // not kept, so it is asked for again after the reset
            spare_ = g;
            return spare_;
        }
    }
    return glyphs_.emplace(k, g).first->second;
}

void GlyphAtlas::applyChanges() {
    if (!dirty_) return;
    texture_->apply();
    dirty_ = false;
}

void GlyphAtlas::beginFrame() {
    if (full_) reset();
}

void GlyphAtlas::reset() {
    // Ends the life of all references handed out by glyph(); metrics_ is kept, as it does not
    // depend on the packing.
    glyphs_.clear();
    texture_->resize(kWidth, initialHeight_);
    texture_->fill({255, 255, 255, 0});
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    dirty_ = true;
}

}  // namespace gg

// Glyph atlas: rasterised glyphs packed on shelves into one texture (white, coverage in alpha), built on
// demand as texts ask for characters, so any mix of Chinese and Latin text draws from one texture.
// The texture doubles in height when full, up to kMaxSize; when even that is full it starts over at the
// next frame (texts lay out again every frame, so nothing stale is drawn).
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/media/texture.h"
#include "platform/render/gl/font_set.h"

namespace gg {

// Where a glyph sits in the atlas (pixels, bottom-left origin) and how it is placed on the pen.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // width 0: nothing to draw (a space, or no room)
    int left = 0;                             // pen to the left edge
    int bottom = 0;                           // baseline to the bottom edge (y up)
    float advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxSize = 4096;

    explicit GlyphAtlas(FontSet& fonts, int initialHeight = 512);

    const AtlasGlyph& glyph(char32_t codePoint, int pixelSize);
    LineMetrics metrics(int pixelSize);
    FontSet& fonts() { return fonts_; }

    // The pixels; applied by beginFrame() whenever glyphs were added since.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    // Makes new glyphs take effect (before drawing), and starts over when the atlas ran out of room.
    void applyChanges();
    void beginFrame();
    size_t glyphCount() const { return glyphs_.size(); }

private:
    static std::uint64_t key(char32_t cp, int size) { return (static_cast<std::uint64_t>(size) << 32) | cp; }
    bool place(int w, int h, int& x, int& y);
    void grow();
    void reset();

    FontSet& fonts_;
    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<int, LineMetrics> metrics_;
    AtlasGlyph spare_;  // handed out for a glyph that found no room
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int initialHeight_;
    bool dirty_ = false;
    bool full_ = false;
};

}  // namespace gg

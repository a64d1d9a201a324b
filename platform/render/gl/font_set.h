// Fonts for drawing text: FreeType faces tried in order for each character, so a CJK font can lead and
// a Latin one fill in what it lacks. The default set is WenQuanYi Micro Hei, then DejaVu Sans.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gg {

// One rasterised glyph: an 8-bit coverage bitmap, top row first, placed relative to the pen on the
// baseline (y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;       // pen to the bitmap's left edge
    int top = 0;        // baseline to the bitmap's top edge
    float advance = 0;  // pen movement to the next glyph
    std::vector<std::uint8_t> coverage;
};

struct LineMetrics {
    float ascender = 0;    // baseline to the top of the tallest glyphs
    float descender = 0;   // baseline to the bottom of the lowest glyphs (positive)
    float lineHeight = 0;  // baseline to baseline
};

class FontSet {
public:
    static std::vector<std::string> defaultPaths();

    // Opens each file in order, skipping those that do not open; throws RenderError naming every path
    // when none does.
    explicit FontSet(const std::vector<std::string>& paths = defaultPaths());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The glyph of `codePoint` at `pixelSize` (clamped to 1..512) from the first face that has it;
    // the first face's missing-glyph box when none does.
    GlyphBitmap render(char32_t codePoint, int pixelSize);
    bool hasGlyph(char32_t codePoint) const;
    // From the first face.
    LineMetrics metrics(int pixelSize);
    const std::vector<std::string>& openedPaths() const { return opened_; }

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    std::vector<std::string> opened_;
};

}  // namespace gg

// Text layout: lines broken at "\n" and, with wrapping on, at spaces or between CJK characters to fit a
// box; lines aligned in the box; each glyph placed as a rectangle with its place in the glyph atlas.
// Coordinates are pixels from the box's bottom-left corner, y up.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/glyph_atlas.h"

namespace gg {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextLayoutStyle {
    int pixelSize = 32;
    float lineSpacing = 1.0f;  // times the font's line height
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    bool wrap = false;  // break lines that are wider than the box
};

struct PlacedGlyph {
    vec2 min{0.0f}, max{0.0f};  // in the box
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    vec2 size{0.0f};  // of the laid-out lines
    int lineCount = 0;
};

TextBlock layoutText(GlyphAtlas& atlas, std::u32string_view text, const TextLayoutStyle& style, vec2 box);

}  // namespace gg

/*
 * Turns text into glyph rectangles in two passes. breakLines cuts the text into code point ranges
 * and measures each one with the same atlas advances that placement uses later, so widths and
 * glyph positions agree up to rounding. layoutText then derives the block height from the line
 * count, picks the first baseline from the vertical alignment and walks the lines downwards.
 */
#include "platform/render/gl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace gg {

namespace {

bool breaksAnywhere(char32_t c) {
    // CJK scripts break between any two characters.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

struct Line {
    size_t begin, end;  // code point range, without the break
    float width;
};

// A tab is as wide as four spaces wherever it stands; there are no tab stops. Measuring and
// placing both go through this rule, so they have to change together.
float advanceOf(GlyphAtlas& atlas, char32_t c, int size) {
    if (c == '\t') return 4 * atlas.glyph(' ', size).advance;
    return atlas.glyph(c, size).advance;
}

std::vector<Line> breakLines(GlyphAtlas& atlas, std::u32string_view text, const TextLayoutStyle& style,
                             float boxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        const size_t paraEnd = nl == std::u32string_view::npos ? text.size() : nl;
        // One paragraph, wrapped if asked.
        size_t lineStart = start;
        float width = 0;
        size_t lastBreak = std::u32string_view::npos;  // index after which the line may end
        float widthAtBreak = 0;
        for (size_t i = start; i < paraEnd; ++i) {
            const char32_t c = text[i];
            const float adv = advanceOf(atlas, c, style.pixelSize);
            // A space never triggers a wrap; it may hang past the edge and is trimmed later. With
            // advances of 10 and a box of 45, "aa bb" overflows at the last b (40 + 10), so the
            // line is cut at the space with width 20 and "bb" starts the next. Without a break
            // point the cut falls before the current character. The i > lineStart test gives each
            // line at least one character, even in a box narrower than a glyph.
            if (style.wrap && width + adv > boxWidth && i > lineStart && c != ' ') {
                size_t cut = lastBreak != std::u32string_view::npos ? lastBreak : i;
                float cutWidth = lastBreak != std::u32string_view::npos ? widthAtBreak : width;
                lines.push_back({lineStart, cut, cutWidth});
                lineStart = cut;
                while (lineStart < paraEnd && text[lineStart] == ' ') ++lineStart;
                width = 0;
                for (size_t k = lineStart; k < i; ++k) width += advanceOf(atlas, text[k], style.pixelSize);
                lastBreak = std::u32string_view::npos;
            }
            if (c == ' ') {
                lastBreak = i;
                widthAtBreak = width;
            } else if (breaksAnywhere(c) && i > lineStart) {
                lastBreak = i;
                widthAtBreak = width;
            }
            width += adv;
        }
        // Pushed even when empty, so "a\n\nb" gives three lines and the result holds at least one
        // line.
        lines.push_back({lineStart, paraEnd, width});
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    // Trailing spaces take no room when aligning.
    for (auto& l : lines)
        while (l.end > l.begin && text[l.end - 1] == ' ') {
            --l.end;
            l.width -= advanceOf(atlas, ' ', style.pixelSize);
        }
    return lines;
}

}  // namespace

TextBlock layoutText(GlyphAtlas& atlas, std::u32string_view text, const TextLayoutStyle& style, vec2 box) {
    TextBlock block;
    if (text.empty() || style.pixelSize <= 0) return block;
    const LineMetrics m = atlas.metrics(style.pixelSize);
    const float lineStep = m.lineHeight * style.lineSpacing;
    const auto lines = breakLines(atlas, text, style, box.x);
    block.lineCount = static_cast<int>(lines.size());
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    // Line spacing acts only between baselines. Ascender 24, descender 8 and a step of 40 give
    // three lines a height of 32 + 80 = 112.
    const float height = m.ascender + m.descender + lineStep * static_cast<float>(lines.size() - 1);
    block.size = {widest, height};

    float top = box.y;  // the first line's top edge
    if (style.alignY == TextAlignY::Middle)
        top = 0.5f * (box.y + height);
    else if (style.alignY == TextAlignY::Bottom)
        top = height;
    float baseline = std::round(top - m.ascender);
    for (const auto& l : lines) {
        float x = 0;
        if (style.alignX == TextAlignX::Center)
            x = 0.5f * (box.x - l.width);
        else if (style.alignX == TextAlignX::Right)
            x = box.x - l.width;
        x = std::round(x);
        for (size_t i = l.begin; i < l.end; ++i) {
            const char32_t c = text[i];
            if (c == '\t') {
                x += advanceOf(atlas, c, style.pixelSize);
                continue;
            }
            const AtlasGlyph& g = atlas.glyph(c, style.pixelSize);
            if (g.width > 0) {
                PlacedGlyph p;
                // Only the drawn position is rounded; x keeps its fraction, so errors do not add
                // up. An advance of 10.4 places glyphs at 0, 10, 21 and 31.
                p.min = {std::round(x) + static_cast<float>(g.left), baseline + static_cast<float>(g.bottom)};
                p.max = p.min + vec2(static_cast<float>(g.width), static_cast<float>(g.height));
                p.atlasX = g.x, p.atlasY = g.y, p.atlasWidth = g.width, p.atlasHeight = g.height;
                block.glyphs.push_back(p);
            }
            x += g.advance;
        }
        baseline -= lineStep;
    }
    return block;
}

}  // namespace gg

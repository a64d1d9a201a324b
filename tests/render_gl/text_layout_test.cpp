// Text layout and its pieces, on the CPU: code points from UTF-8, the font fallback, line breaking and
// alignment, the glyph atlas as it fills.
#include "platform/render/gl/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/render/gl/font_set.h"
#include "platform/render/gl/glyph_atlas.h"
#include "platform/render/gl/utf8.h"
#include "platform/render/render_error.h"

namespace gg {
namespace {

// Takes text from UTF-8 bytes to placed glyph quads. Decoding is compared with exact code points,
// while layout depends on the fonts the machine has, so positions are held to bounds with some
// slack. The layout tests share a fixture that builds a FontSet, then a GlyphAtlas from it, and
// lays text out through that atlas; without fonts they are skipped. Box coordinates run upwards,
// so text at the top has the large y.
TEST(Utf8, DecodesCharactersAndReplacesDamageByteByByte) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Damage costs one U+FFFD per byte, not one per sequence: E9 87 gives two, and after a lone E9
    // the 'a' is kept. Literals are split after \xFF and \xE9 because a hex escape would swallow
    // the hex digit that follows.
    const Case cases[] = {
        {"Hi", U"Hi"},
        {"金币 9", U"金币 9"},
        {"\xF0\x9F\x8C\x88", U"\U0001F308"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                            // a byte that starts nothing
        {"\xE9\x87", U"\uFFFD\uFFFD"},            // cut short at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xE9"
         "a",
         U"\uFFFDa"},  // continuation missing
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(FontSet, NoFileThatOpensIsAnErrorNamingThePaths) {
    try {
        FontSet fonts({"/nonexistent/a.ttf", "/nonexistent/b.ttf"});
        // FAIL() returns from the test, so a constructor that does not throw cannot end in a pass.
        FAIL() << "expected RenderError";
    } catch (const RenderError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/a.ttf, /nonexistent/b.ttf"), std::string::npos)
            << e.what();
    }
}

class Layout : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here at once and leaves atlas_ null; gtest then skips the test body,
    // so lay() does not dereference it.
    void SetUp() override {
        try {
            fonts_ = std::make_unique<FontSet>();
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no fonts installed: " << e.what();
        }
        atlas_ = std::make_unique<GlyphAtlas>(*fonts_);
    }
    TextBlock lay(std::u32string_view text, TextLayoutStyle style, vec2 box) {
        return layoutText(*atlas_, text, style, box);
    }
    static float minX(const TextBlock& b) {
        float v = 1e9f;
        for (auto& g : b.glyphs) v = std::min(v, g.min.x);
        return v;
    }
    // A block without glyphs gives -1e9, which meets any upper bound, so pair such a check with a
    // lower bound or a count.
    static float maxX(const TextBlock& b) {
        float v = -1e9f;
        for (auto& g : b.glyphs) v = std::max(v, g.max.x);
        return v;
    }
    static float maxY(const TextBlock& b) {
        float v = -1e9f;
        for (auto& g : b.glyphs) v = std::max(v, g.max.y);
        return v;
    }
    std::unique_ptr<FontSet> fonts_;
    // Declared after fonts_ so that it is destroyed before the font set it was built from.
    std::unique_ptr<GlyphAtlas> atlas_;
};

TEST_F(Layout, ChineseAndLatinBothHaveGlyphs) {
    // The loop runs over the literal's array, terminating zero included, hence the pass for c ==
    // 0.
    for (char32_t c : U"金币Ab9") EXPECT_TRUE(c == 0 || fonts_->hasGlyph(c)) << static_cast<unsigned>(c);
    const TextBlock b = lay(U"金币 Ab", {}, {1000, 100});
    EXPECT_EQ(b.glyphs.size(), 4u) << "a space draws nothing";
}

TEST_F(Layout, NewlinesAndWrappingMakeLines) {
    TextLayoutStyle s;
    s.pixelSize = 32;
    // The blank line between the two newlines counts too: one, two, empty, four.
    EXPECT_EQ(lay(U"one\ntwo\n\nfour", s, {1000, 1000}).lineCount, 4);
    EXPECT_EQ(lay(U"one two three four", s, {120, 1000}).lineCount, 1) << "no wrapping unless asked";
    s.wrap = true;
    const TextBlock words = lay(U"one two three four", s, {120, 1000});
    EXPECT_GE(words.lineCount, 3);
    EXPECT_LE(maxX(words), 120.5f);
    // Chinese breaks between any two characters.
    const TextBlock cjk = lay(U"一二三四五六七八九十", s, {100, 1000});
    EXPECT_GE(cjk.lineCount, 3);
    EXPECT_LE(maxX(cjk), 100.5f);
    EXPECT_EQ(cjk.glyphs.size(), 10u);
}

TEST_F(Layout, AlignmentPlacesLinesInTheBox) {
    TextLayoutStyle s;
    s.pixelSize = 40;
    const vec2 box{400, 300};
    s.alignX = TextAlignX::Left;
    s.alignY = TextAlignY::Top;
    const TextBlock topLeft = lay(U"Hi", s, box);
    s.alignX = TextAlignX::Right;
    s.alignY = TextAlignY::Bottom;
    const TextBlock bottomRight = lay(U"Hi", s, box);
    s.alignX = TextAlignX::Center;
    s.alignY = TextAlignY::Middle;
    const TextBlock middle = lay(U"Hi", s, box);
    EXPECT_LT(minX(topLeft), 8);
    EXPECT_GT(maxY(topLeft), 300 - 15);
    EXPECT_LE(maxY(topLeft), 300.5f);
    EXPECT_GT(maxX(bottomRight), 400 - 8);
    EXPECT_LE(maxX(bottomRight), 400.5f);
    EXPECT_LT(maxY(bottomRight), 60);
    // The slack covers the unequal blank margins at the left of H and the right of i.
    EXPECT_NEAR(0.5f * (minX(middle) + maxX(middle)), 200, 6);
}

TEST_F(Layout, AtlasGrowsKeepingGlyphsItPlacedAndReusesThem) {
    TextLayoutStyle s;
    s.pixelSize = 96;
    const TextBlock first = lay(U"金", s, {200, 200});
    ASSERT_EQ(first.glyphs.size(), 1u);
    const AtlasGlyph placed = atlas_->glyph(U'金', 96);
    const auto before = atlas_->texture()->pixels(placed.x, placed.y, placed.width, placed.height);
    std::u32string many;
    // These 120 characters do not include U+91D1, the glyph placed above, so they are new to the
    // atlas and force it to grow.
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c) many.push_back(c);
    lay(many, s, {100000, 200});
    EXPECT_GT(atlas_->height(), 512) << "doubled to make room";
    const AtlasGlyph again = atlas_->glyph(U'金', 96);
    EXPECT_EQ(again.x, placed.x);
    EXPECT_EQ(again.y, placed.y);
    EXPECT_EQ(atlas_->texture()->pixels(again.x, again.y, again.width, again.height), before);
    const size_t count = atlas_->glyphCount();
    lay(U"金", s, {200, 200});
    EXPECT_EQ(atlas_->glyphCount(), count);
}

}  // namespace
}  // namespace gg

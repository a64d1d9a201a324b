/*
 * Tests the sprite's geometry: a pixel rectangle on a texture, turned into world units, a pivot in
 * pixels and texture coordinates, along with the inputs its constructor refuses.
 */
#include "platform/media/sprite.h"

#include <gtest/gtest.h>

#include "platform/media/media_error.h"

namespace gg {
namespace {

// At 50 pixels per unit, 100x50 pixels make 2x1 units. The pivot is a fraction of the rectangle,
// not of the texture: 0.25 * 50 = 12.5. Texture coordinates divide by the texture's size, so the
// right edge is (50 + 100) / 200 = 0.75.
TEST(Sprite, SubRectangleGivesSizesPivotAndTextureCoordinates) {
    auto texture = std::make_shared<Texture>(200, 100);
    const Sprite s(texture, {50, 25, 100, 50}, {0.5f, 0.25f}, 50);
    EXPECT_EQ(s.size(), vec2(100, 50));
    EXPECT_EQ(s.sizeInUnits(), vec2(2, 1));
    EXPECT_EQ(s.pivotInPixels(), vec2(50, 12.5f));
    const SpriteRect uv = s.outerUv();
    EXPECT_FLOAT_EQ(uv.xMin(), 0.25f);
    EXPECT_FLOAT_EQ(uv.yMin(), 0.25f);
    EXPECT_FLOAT_EQ(uv.xMax(), 0.75f);
    EXPECT_FLOAT_EQ(uv.yMax(), 0.75f);
}

TEST(Sprite, FromTextureCoversItWithThePivotBottomLeft) {
    auto texture = std::make_shared<Texture>(512, 256);
    const Sprite s = Sprite::fromTexture(texture);
    EXPECT_EQ(s.rect(), (SpriteRect{0, 0, 512, 256}));
    EXPECT_EQ(s.pivot(), vec2(0, 0));
    EXPECT_EQ(s.pixelsPerUnit(), 100);
    EXPECT_EQ(s.outerUv(), (SpriteRect{0, 0, 1, 1}));
    EXPECT_EQ(s.texture(), texture);
}

// Some rectangles start inside but end outside the 64x32 texture: 60 + 5 = 65 and 30 + 3 = 33.
TEST(Sprite, RejectsRectanglesOutsideAndUnusableSettings) {
    auto texture = std::make_shared<Texture>(64, 32);
    const struct {
        SpriteRect rect;
        float ppu;
    } cases[] = {
        {{-1, 0, 10, 10}, 100}, {{60, 0, 5, 10}, 100}, {{0, 30, 10, 3}, 100}, {{0, 0, 0, 10}, 100},
        {{0, 0, 10, -2}, 100},  {{0, 0, 10, 10}, 0},   {{0, 0, 10, 10}, -5},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Sprite(texture, c.rect, {0.5f, 0.5f}, c.ppu), MediaError)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height << " ppu " << c.ppu;
    }
    EXPECT_THROW(Sprite::fromTexture(nullptr), MediaError);
    EXPECT_THROW(Sprite::fromTexture(std::make_shared<Texture>()), MediaError)
        << "an empty texture has no picture";
}

}  // namespace
}  // namespace gg

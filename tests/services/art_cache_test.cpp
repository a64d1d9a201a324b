// Pictures painted in code are painted once per process and shared per World: the same key gives the
// same picture without painting again, another id or size gives its own picture, each World has its
// own texture of the pixels and lets it go with itself, and without a World a caller still gets the
// picture.
#include "game/services/art_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/economy/shop_error.h"
#include "game/economy/shop_item_art.h"
#include "game/services/icon_art.h"
#include "game/services/picture_painter.h"
#include "game/services/service_error.h"
#include "platform/core/world.h"
#include "platform/media/media_error.h"

using namespace gallop;

namespace gg::testing {
namespace {

// A family of test pictures: picture `id` is a disc of radius id / 10, and each paint is counted.
std::map<std::uint32_t, int> paintsOf;
void paintDisc(PicturePainter& p, std::uint32_t id) {
    ++paintsOf[id];
    p.circle({0.5f, 0.5f}, static_cast<float>(id) / 10, {1, 0, 0, 1});
}
int covered(const Texture& t) {
    int n = 0;
    for (const Rgba8& p : t.data()) n += p.a > 0;
    return n;
}

TEST(ArtCache, TheSameKeyPaintsOnceAndAnotherIdOrSizeGetsItsOwnPicture) {
    World world;
    const int paints = ArtCache::PaintCount();
    const auto small = ArtCache::Get({"Test.Disc", 2, 20}, paintDisc);
    const auto large = ArtCache::Get({"Test.Disc", 4, 20}, paintDisc);
    const auto bigger = ArtCache::Get({"Test.Disc", 2, 40}, paintDisc);
    EXPECT_EQ(ArtCache::Get({"Test.Disc", 2, 20}, paintDisc), small) << "the World's one sprite of it";
    EXPECT_EQ(ArtCache::PaintCount(), paints + 3);
    EXPECT_EQ(paintsOf[2], 2);  // once at each size
    EXPECT_EQ(paintsOf[4], 1);
    // Each is its own picture: a larger disc covers more, a larger size has more pixels.
    EXPECT_GT(covered(*large->texture()), covered(*small->texture()));
    EXPECT_EQ(small->size(), vec2(20, 20));
    EXPECT_EQ(bigger->size(), vec2(40, 40));
    // Another family with the same id and size is another picture.
    const auto other = ArtCache::Get({"Test.Other", 2, 20}, [](PicturePainter&, std::uint32_t) {});
    EXPECT_EQ(covered(*other->texture()), 0);
}

TEST(ArtCache, EachWorldHasItsOwnTextureOfThePixelsAndLetsItGoWithItself) {
    std::weak_ptr<const Texture> first;
    std::shared_ptr<const Sprite> kept;
    {
        World world;
        kept = ArtCache::Get({"Test.Disc", 3, 16}, paintDisc);
        first = kept->texture();
    }
    const int paints = ArtCache::PaintCount();
    {
        World world;
        const auto again = ArtCache::Get({"Test.Disc", 3, 16}, paintDisc);
        EXPECT_EQ(ArtCache::PaintCount(), paints) << "painted again for a new World";
        EXPECT_NE(again->texture(), kept->texture()) << "two Worlds share a texture";
        EXPECT_TRUE(std::equal(again->texture()->data().begin(), again->texture()->data().end(),
                               kept->texture()->data().begin(), kept->texture()->data().end()));
    }
    kept.reset();
    EXPECT_TRUE(first.expired()) << "the texture outlived its World and every sprite of it";
}

TEST(ArtCache, WithoutAWorldACallerStillGetsThePicture) {
    ASSERT_EQ(World::currentOrNull(), nullptr);
    const auto a = ArtCache::Get({"Test.Disc", 5, 12}, paintDisc);
    const auto b = ArtCache::Get({"Test.Disc", 5, 12}, paintDisc);
    EXPECT_EQ(paintsOf[5], 1);
    EXPECT_NE(a, b);  // nothing to share them in
    EXPECT_GT(covered(*a->texture()), 0);
    EXPECT_EQ(covered(*a->texture()), covered(*b->texture()));
}

TEST(ArtCache, WhatCannotBePaintedIsRefusedAndNothingIsKept) {
    World world;
    EXPECT_THROW(IconArt::Draw(static_cast<Icon>(99)), ServiceError);
    EXPECT_THROW(IconArt::Draw(static_cast<Icon>(-1)), ServiceError);
    EXPECT_THROW(Zub::ShopItemArt::Draw(Zub::ShopItemArt::kDesignCount), Zub::ShopError);
    EXPECT_THROW(ArtCache::Get({"Test.Disc", 6, -3}, paintDisc), MediaError);
    EXPECT_THROW(ArtCache::Get({"Test.Disc", 6, -3}, paintDisc), MediaError) << "a refused size was kept";
    EXPECT_THROW(IconArt::Draw(Icon::Gift, 0), MediaError);  // a picture of no pixels is no sprite
}

}  // namespace
}  // namespace gg::testing

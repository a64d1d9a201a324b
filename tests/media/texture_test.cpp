/*
 * Tests the CPU side of a texture: image files in and out, pixel blocks, bounds and colour
 * conversion. The recurring rule is that row 0 of a texture is the bottom of the picture while
 * image files start with the top row, so loading and encoding both flip. Several tests therefore
 * use the stb functions directly as an independent witness, since a mistake shared by Texture's
 * own encoder and loader would cancel out. Refused input must leave the texture as it was.
 */
#include "platform/media/texture.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "platform/media/media_error.h"

namespace gg {
namespace {

using Bytes = std::vector<unsigned char>;

// The stb writers may hand over their output in several pieces, so each call appends. The context
// must point to a Bytes.
void collect(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// Encodes top-row-first pixels with the library directly, independent of Texture.
Bytes writePng(int w, int h, int comp, const std::vector<unsigned char>& topFirst) {
    Bytes out;
    stbi_write_png_to_func(collect, &out, w, h, comp, topFirst.data(), w * comp);
    return out;
}

// The channels follow different formulas, so a flipped row or a swapped channel shows up. Pixel
// (0, 0) is {0, 7, 0, 0}, fully transparent but with some green, which also catches an encoder
// that drops colour where alpha is zero.
Texture patterned(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            t.setPixel(x, y,
                       {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + 7),
                        static_cast<std::uint8_t>((x ^ y) * 11),
                        static_cast<std::uint8_t>((x * 29 + y * 13) % 256)});
        }
    }
    return t;
}

TEST(Texture, PngRoundTripIsExactAndResizesTheTarget) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 5}, {17, 2}, {64, 33}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Texture source = patterned(w, h);
        // Starts at a size that none of the pairs has, so each load must resize.
        Texture loaded(2, 2);
        const auto before = loaded.revision();
        ASSERT_TRUE(loaded.loadImage(source.encodePng()));
        EXPECT_EQ(loaded.width(), w);
        EXPECT_EQ(loaded.height(), h);
        EXPECT_TRUE(std::equal(source.data().begin(), source.data().end(), loaded.data().begin(),
                               loaded.data().end()));
        EXPECT_GT(loaded.revision(), before) << "a load takes effect like apply()";
    }
}

// A round trip through Texture alone would pass even if neither side flipped, so this reads the
// encoded file with stb and then loads a file written by stb.
TEST(Texture, RowZeroIsTheBottomRowOfTheImageFile) {
    Texture t(3, 2);
    for (int x = 0; x < 3; ++x) t.setPixel(x, 0, {255, 0, 0, 255}), t.setPixel(x, 1, {0, 0, 255, 255});
    const Bytes png = t.encodePng();
    int w = 0, h = 0, n = 0;
    unsigned char* rows = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(h, 2);
    // Four bytes per pixel were requested from stb, so the second row starts 3 * 4 = 12 bytes in.
    const unsigned char* last = rows + (h - 1) * w * 4;
    EXPECT_EQ((std::vector<int>{rows[0], rows[1], rows[2]}), (std::vector<int>{0, 0, 255}))
        << "first file row is the top";
    EXPECT_EQ((std::vector<int>{last[0], last[1], last[2]}), (std::vector<int>{255, 0, 0}))
        << "last file row is red";
    stbi_image_free(rows);

    // And the other way: a file whose first row is green loads with green at the top.
    Texture loaded;
    ASSERT_TRUE(loaded.loadImage(writePng(1, 2, 3, {0, 255, 0, 9, 9, 9})));
    EXPECT_EQ(loaded.pixel(0, 1), (Rgba8{0, 255, 0, 255})) << "RGB files load opaque";
    EXPECT_EQ(loaded.pixel(0, 0), (Rgba8{9, 9, 9, 255}));
}

// The file's top half is bluish and its bottom half orange, so the texture must have orange at row
// 0. JPEG is lossy, hence the tolerance of 12 per channel, but alpha must be exactly 255.
TEST(Texture, DecodesJpegIntoTheImageSize) {
    const int w = 16, h = 8;
    std::vector<unsigned char> topFirst;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool top = y < h / 2;
            topFirst.insert(topFirst.end(), {static_cast<unsigned char>(top ? 30 : 220), 120,
                                             static_cast<unsigned char>(top ? 200 : 40)});
        }
    }
    Bytes jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(collect, &jpeg, w, h, 3, topFirst.data(), 100));

    Texture t(300, 2);
    ASSERT_TRUE(t.loadImage(jpeg));
    ASSERT_EQ(t.width(), w);
    ASSERT_EQ(t.height(), h);
    auto near = [](Rgba8 p, int r, int g, int b) {
        return std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12 && p.a == 255;
    };
    // Rows away from the colour edge, where JPEG keeps flat areas close.
    EXPECT_TRUE(near(t.pixel(3, 0), 220, 120, 40)) << "bottom rows are the file's last rows";
    EXPECT_TRUE(near(t.pixel(12, h - 1), 30, 120, 200));
}

TEST(Texture, BytesThatAreNotPngOrJpegLeaveTheTextureUntouched) {
    Bytes png = patterned(5, 4).encodePng();
    // Half the file keeps a valid signature, so the failure has to come from the incomplete data
    // behind it.
    Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    Bytes huge = png;  // IHDR width (bytes 16..19, big-endian) raised past the size limit
    huge[16] = 0, huge[17] = 0, huge[18] = 0x4E, huge[19] = 0x20;
    Bytes tga, bmp;
    const std::vector<unsigned char> rgb(4 * 4 * 3, 128);
    // These two are well-formed images, so they must be refused for their format and not for
    // damage.
    stbi_write_tga_to_func(collect, &tga, 4, 4, 3, rgb.data());
    stbi_write_bmp_to_func(collect, &bmp, 4, 4, 3, rgb.data());
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"PNG signature only", Bytes(png.begin(), png.begin() + 8)},
        {"truncated PNG", truncated},
        {"PNG announcing 20000 pixels", huge},
        {"JPEG marker then junk", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5}},
        {"TGA", tga},
        {"BMP", bmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t = patterned(3, 2);
        t.setFilter(TextureFilter::Point);
        t.apply();
        // Copied after apply(), so equal revisions below show that a failed load does not count as
        // a change.
        const Texture before = t;
        EXPECT_FALSE(t.loadImage(c.bytes));
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.height(), 2);
        EXPECT_EQ(t.revision(), before.revision());
        EXPECT_TRUE(std::equal(t.data().begin(), t.data().end(), before.data().begin(), before.data().end()));
    }
}

// A block lists its rows from the bottom up, each from left to right, so at (1, 1) the values 1
// and 2 go into row 1 and the values 3 and 4 into row 2.
TEST(Texture, BlocksAreRowsFromTheBottomAndMustLieInside) {
    Texture t(4, 3);
    const std::vector<Rgba8> block = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}};
    t.setPixels(1, 1, 2, 2, block);
    EXPECT_EQ(t.pixel(1, 1).r, 1);
    EXPECT_EQ(t.pixel(2, 1).r, 2);
    EXPECT_EQ(t.pixel(1, 2).r, 3);
    EXPECT_EQ(t.pixel(2, 2).r, 4);
    EXPECT_EQ(t.pixels(1, 1, 2, 2), block);
    EXPECT_EQ(t.pixel(0, 0), Rgba8{}) << "new pixels are transparent black";

    const std::vector<Rgba8> untouched(t.data().begin(), t.data().end());
    EXPECT_THROW(t.setPixel(4, 0, {}), MediaError);
    EXPECT_THROW(t.setPixel(0, -1, {}), MediaError);
    // Starts inside, but 3 + 2 = 5 passes the width of 4. The next call has a valid area but only
    // 3 pixels for its 4 places.
    EXPECT_THROW(t.setPixels(3, 0, 2, 1, std::vector<Rgba8>(2)), MediaError);
    EXPECT_THROW(t.setPixels(0, 0, 2, 2, std::vector<Rgba8>(3)), MediaError);
    // Here x + width does not fit in an int, so a bounds check that simply adds them could be
    // fooled.
    EXPECT_THROW(t.setPixels(0x7FFFFFFF, 0, 2, 1, std::vector<Rgba8>(2)), MediaError) << "no wrap-around";
    EXPECT_THROW((void)t.pixels(0, 0, 5, 1), MediaError);
    // Comparing the whole picture shows that no refused call wrote part of its block before
    // throwing.
    EXPECT_EQ(std::vector<Rgba8>(t.data().begin(), t.data().end()), untouched);

    try {
        t.pixel(9, 1);
        FAIL();
    } catch (const MediaError& e) {
        // A single pixel is reported as a 1x1 block, in the same wording as block errors.
        EXPECT_STREQ(e.what(), "Texture: pixel (9, 1, 1x1) is outside the 4x3 texture");
    }
    EXPECT_THROW(Texture(-1, 4), MediaError);
    EXPECT_THROW(Texture(Texture::kMaxSize + 1, 1), MediaError);
    EXPECT_THROW((void)Texture().encodePng(), MediaError);
}

TEST(Texture, WhiteIsOneSharedOpaqueTexture) {
    const auto white = Texture::white();
    // Compares pointers, so both calls must return the same object and not just equal pixels.
    EXPECT_EQ(white, Texture::white());
    ASSERT_EQ(white->width(), 4);
    for (Rgba8 p : white->data()) EXPECT_EQ(p, (Rgba8{255, 255, 255, 255}));
}

TEST(Texture, ColoursConvertByClampingAndRounding) {
    // 0.5 * 255 = 127.5 rounds up to 128, while -1 and 2 are clamped to 0 and 255.
    EXPECT_EQ(Rgba8::fromColor({0.5f, -1.0f, 2.0f, 1.0f}), (Rgba8{128, 0, 255, 255}));
    EXPECT_EQ(Rgba8::fromColor(Rgba8{7, 100, 200, 255}.toColor()), (Rgba8{7, 100, 200, 255}));
}

}  // namespace
}  // namespace gg

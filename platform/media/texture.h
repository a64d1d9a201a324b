// Texture: an RGBA8 image in memory, the model that the renderer uploads and that read-back fills.
// Row 0 is the bottom row (bottom-left origin, as pixel read-back gives it); PNG and JPEG files store
// the top row first, so loading and encoding flip rows and a round trip is exact.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gg {

// One pixel, 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;

    // Channels are clamped to 0..1 and rounded to the nearest step.
    static Rgba8 fromColor(const Color& c);
    Color toColor() const;
};
static_assert(sizeof(Rgba8) == 4, "pixels are stored tightly, four bytes each");

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp, Mirror };

class Texture {
public:
    // The largest width or height a texture takes; larger images do not load.
    static constexpr int kMaxSize = 16384;

    Texture() = default;
    // Transparent black pixels. Throws MediaError for a negative size or one above kMaxSize.
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Changes the size; every pixel becomes transparent black. Same limits as the constructor.
    void resize(int width, int height);

    // Single pixels; (0, 0) is the bottom-left one. Coordinates outside throw MediaError.
    Rgba8 pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 value);
    // A block of pixels, row by row from its bottom row. The block must lie inside the texture and
    // setPixels needs exactly width * height values; otherwise MediaError and nothing changes.
    std::vector<Rgba8> pixels(int x, int y, int width, int height) const;
    void setPixels(int x, int y, int width, int height, std::span<const Rgba8> values);
    void fill(Rgba8 value);

    // All pixels, row-major from the bottom row; the renderer reads and fills these directly.
    std::span<const Rgba8> data() const { return pixels_; }
    std::span<Rgba8> data() { return pixels_; }

    // Decodes PNG or JPEG bytes, takes the image's size and applies. Anything else, including other
    // formats the decoder knows, returns false and leaves the texture exactly as it was; `problem`,
    // when given, then says what is wrong and, where the file shows it, at which byte. `maxPixels`
    // bounds width x height before anything is decoded (0: only the per-side limit), for pictures from
    // outside whose few compressed bytes may announce a huge image.
    bool loadImage(std::span<const unsigned char> bytes, std::string* problem = nullptr,
                   std::size_t maxPixels = 0);
    // The texture as an RGBA PNG file. Throws MediaError for an empty texture.
    std::vector<unsigned char> encodePng() const;

    // Marks the pixels as final; the renderer uploads on first use and again whenever revision()
    // differs from the one it uploaded.
    void apply() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

    // Sampling state, read by the renderer at each bind; changing it needs no apply().
    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter) { filter_ = filter; }
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap wrap) { wrap_ = wrap; }

    // The shared plain white texture (4x4, opaque) that untextured UI and meshes draw with.
    // It is const so that no caller can repaint everyone's white.
    static std::shared_ptr<const Texture> white();

private:
    void checkBlock(const char* what, int x, int y, int width, int height) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
    std::uint64_t revision_ = 0;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Repeat;
};

}  // namespace gg

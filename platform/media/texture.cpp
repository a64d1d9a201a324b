#include "platform/media/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/media/media_error.h"

namespace gg {
namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Zero is allowed here, so a texture may be empty; loadImage is stricter and wants at least 1 per
// side.
void checkSize(int width, int height) {
    if (width < 0 || height < 0 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
        throw MediaError("Texture: size " + sizeText(width, height) + " is outside 0.." +
                         std::to_string(Texture::kMaxSize) + " per side");
    }
}

// Nearest step, halves away from zero (as lround gives it), without a library call: painting calls
// this for every pixel it lays. The scaled value is 0..255 and its fraction above its whole part is
// exact in float, so the comparison with one half decides exactly.
std::uint8_t toByte(float v) {
    const float c = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    const float scaled = c * 255.0f;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

bool startsWith(std::span<const unsigned char> bytes, std::initializer_list<unsigned char> magic) {
    // The length is compared first, so equal never reads past the end of a short input.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The decoder also reads TGA, BMP, GIF and more, and TGA has no signature: random bytes can pass as
// one. Only PNG and JPEG are image assets here, so they are recognised by their signatures first.
bool isPngOrJpeg(std::span<const unsigned char> bytes) {
    return startsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) ||
           startsWith(bytes, {0xFF, 0xD8, 0xFF});
}

// Write callback for the PNG encoder; context is the vector that encodePng passes in. Appending
// keeps the result right however many pieces arrive.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    out->insert(out->end(), begin, begin + size);
}

}  // namespace

Rgba8 Rgba8::fromColor(const Color& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color Rgba8::toColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Texture::Texture(int width, int height) {
    resize(width, height);
}

void Texture::resize(int width, int height) {
    // Checked before anything changes, so a refused size leaves the texture as it was.
    checkSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba8{});
    width_ = width;
    height_ = height;
}

void Texture::checkBlock(const char* what, int x, int y, int width, int height) const {
    // Compared in 64 bits so that huge arguments cannot wrap into range.
    const long long x0 = x, y0 = y, x1 = x0 + width, y1 = y0 + height;
    // A block of zero width or height passes, even at the far edge: x equal to the texture's width
    // with width 0 is inside.
    if (width < 0 || height < 0 || x0 < 0 || y0 < 0 || x1 > width_ || y1 > height_) {
        throw MediaError(std::string("Texture: ") + what + " (" + std::to_string(x) + ", " +
                         std::to_string(y) + ", " + sizeText(width, height) + ") is outside the " +
                         sizeText(width_, height_) + " texture");
    }
}

Rgba8 Texture::pixel(int x, int y) const {
    checkBlock("pixel", x, y, 1, 1);
    // The cast makes the product a size_t. In a texture 256 wide, pixel (3, 2) is at index 515.
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, Rgba8 value) {
    checkBlock("pixel", x, y, 1, 1);
    pixels_[static_cast<std::size_t>(y) * width_ + x] = value;
}

std::vector<Rgba8> Texture::pixels(int x, int y, int width, int height) const {
    checkBlock("block", x, y, width, height);
    std::vector<Rgba8> out;
    out.reserve(static_cast<std::size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        // Rows are a full texture width apart in the array, while the output is packed to the
        // block's width.
        auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + x;
        out.insert(out.end(), first, first + width);
    }
    return out;
}

void Texture::setPixels(int x, int y, int width, int height, std::span<const Rgba8> values) {
    checkBlock("block", x, y, width, height);
    const std::size_t needed = static_cast<std::size_t>(width) * height;
    // The copy below trusts this count; with fewer values it would read past the end of the span.
    if (values.size() != needed) {
        throw MediaError("Texture: block " + sizeText(width, height) + " needs " + std::to_string(needed) +
                         " pixels, got " + std::to_string(values.size()));
    }
    for (int row = 0; row < height; ++row) {
        auto source = values.begin() + static_cast<std::ptrdiff_t>(row) * width;
        std::copy(source, source + width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
    }
}

void Texture::fill(Rgba8 value) {
    std::fill(pixels_.begin(), pixels_.end(), value);
}

namespace {
// The PNG decoder sizes its buffer from each chunk's declared length before it reads the chunk, so a
// few bytes that announce a huge chunk would make it ask for gigabytes. Every chunk must fit in the
// bytes we have, and the image must end with IEND. Returns what is wrong, or an empty text.
std::string pngChunkProblem(std::span<const unsigned char> b) {
    if (b.size() < 8 || b[0] != 0x89 || b[1] != 'P') return {};  // not a PNG: nothing to check here
    // Chunks begin after the 8-byte signature.
    std::size_t pos = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. The condition
    // also keeps the subtraction below from wrapping under 0.
    while (pos + 12 <= b.size()) {
        // The length is stored with its high byte first: 0, 0, 1, 2 means 258.
        const std::size_t len = (std::size_t{b[pos]} << 24) | (std::size_t{b[pos + 1]} << 16) |
                                (std::size_t{b[pos + 2]} << 8) | b[pos + 3];
        if (len > b.size() - pos - 12) {
            return "PNG chunk '" + std::string(reinterpret_cast<const char*>(b.data() + pos + 4), 4) +
                   "' at byte " + std::to_string(pos) + " declares " + std::to_string(len) +
                   " bytes but only " + std::to_string(b.size() - pos - 12) + " follow (cut short?)";
        }
        // Bytes after IEND are not looked at.
        if (std::memcmp(b.data() + pos + 4, "IEND", 4) == 0) return {};
        // A first chunk with 13 data bytes moves the position from 8 to 33. The length test above
        // guarantees that it never passes the end.
        pos += 12 + len;
    }
    return "PNG ends at byte " + std::to_string(b.size()) + " without its IEND chunk (cut short?)";
}

// Returns false so that a caller can report and leave in one statement; a null problem drops the
// text.
bool refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

// The decoder keeps just its latest failure, so ask right after the call that failed.
std::string decoderReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "no reason given";
}
}  // namespace

bool Texture::loadImage(std::span<const unsigned char> bytes, std::string* problem, std::size_t maxPixels) {
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return refuse(problem, "the file is too large (" + std::to_string(bytes.size()) + " bytes)");
    if (bytes.empty()) return refuse(problem, "the file is empty");
    if (!isPngOrJpeg(bytes)) return refuse(problem, "not a PNG or JPEG file (no signature at byte 0)");
    if (std::string why = pngChunkProblem(bytes); !why.empty()) return refuse(problem, why);
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Size first, so that a header announcing a huge image fails before any allocation.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return refuse(problem, "the header does not decode: " + decoderReason());
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        return refuse(problem, "the image is " + sizeText(width, height) + ", outside 1.." +
                                   std::to_string(kMaxSize) + " per side");
    }
    // Multiplied as size_t; 0 turns this limit off.
    if (maxPixels > 0 && static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPixels) {
        return refuse(problem, "the image is " + sizeText(width, height) + ", more than the " +
                                   std::to_string(maxPixels) + " pixels allowed");
    }
    // The last argument asks for four channels whatever the file holds, which matches Rgba8;
    // channels receives the file's own count and is not used further.
    unsigned char* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (decoded == nullptr) return refuse(problem, "the pixels do not decode: " + decoderReason());

    std::vector<Rgba8> flipped(static_cast<std::size_t>(width) * height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // File row 0 is the top one and lands in the last row here. With a height of 3, rows 0, 1,
        // 2 go to 2, 1, 0.
        std::memcpy(flipped.data() + static_cast<std::size_t>(height - 1 - row) * width,
                    decoded + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    // The decoder allocated this buffer, so it goes back through the decoder's own release
    // function.
    stbi_image_free(decoded);

    // The members change from here on, past the last refusal, which is how a failed load leaves
    // the old picture intact.
    pixels_ = std::move(flipped);
    width_ = width;
    height_ = height;
    apply();
    return true;
}

std::vector<unsigned char> Texture::encodePng() const {
    if (empty())
        throw MediaError("Texture: cannot encode an empty " + sizeText(width_, height_) + " texture as PNG");
    // The encoder's own flip switch is process-wide state; a flipped copy keeps this call independent.
    std::vector<Rgba8> topFirst(pixels_.size());
    for (int row = 0; row < height_; ++row) {
        // The same flip as in loadImage, the other way round.
        auto source = pixels_.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - row) * width_;
        std::copy(source, source + width_, topFirst.begin() + static_cast<std::ptrdiff_t>(row) * width_);
    }
    std::vector<unsigned char> png;
    // The last argument is the row stride in bytes; rows are packed, so it is four times the
    // width.
    if (!stbi_write_png_to_func(appendBytes, &png, width_, height_, 4, topFirst.data(), width_ * 4)) {
        throw MediaError("Texture: PNG encoding of a " + sizeText(width_, height_) + " texture failed");
    }
    return png;
}

std::shared_ptr<const Texture> Texture::white() {
    // Built on the first call and shared by later ones; C++ makes this initialisation safe when
    // threads race to it.
    static const std::shared_ptr<const Texture> shared = [] {
        auto texture = std::make_shared<Texture>(4, 4);
        texture->fill({255, 255, 255, 255});
        texture->apply();
        return texture;
    }();
    return shared;
}

}  // namespace gg

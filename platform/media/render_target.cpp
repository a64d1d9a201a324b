/*
 * Validates the size of an off-screen target, rounds its depth and sample requests to supported
 * values and allocates the colour texture.
 */
#include "platform/media/render_target.h"

#include <string>

#include "platform/media/media_error.h"

namespace gg {
namespace {
template <std::size_t N>
int roundUpTo(const std::array<int, N>& supported, int requested) {
    // Takes the first match, so the list must be in ascending order and not empty.
    for (int value : supported) {
        if (value >= requested) return value;
    }
    return supported.back();
}
}  // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits, int samples)
    : width_(width),
      height_(height),
      depthBits_(supportedDepthBits(depthBits)),
      samples_(supportedSamples(samples)) {
    // Texture itself accepts 0 per side, so this stricter test is what refuses an empty target.
    if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
        throw MediaError("RenderTarget: size " + std::to_string(width) + "x" + std::to_string(height) +
                         " is outside 1.." + std::to_string(Texture::kMaxSize) + " per side");
    }
    colour_ = std::make_shared<Texture>(width, height);
}

int RenderTarget::supportedDepthBits(int requested) {
    return roundUpTo(kDepthBits, requested);
}

int RenderTarget::supportedSamples(int requested) {
    return roundUpTo(kSamples, requested);
}

}  // namespace gg

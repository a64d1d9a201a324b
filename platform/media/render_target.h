// RenderTarget: an off-screen image that a camera draws into; the model of it that the renderer keeps
// its framebuffer for. Depth bits and sample counts that are not supported are replaced by the
// smallest supported value at or above the request, or the largest one when the request is above
// them all: a camera that asks for any depth gets a depth buffer (5 bits gives 16, 20 gives 24,
// 40 gives 32), and 3 samples give 4, 8 give 4. Zero or negative requests give 0 bits and 1 sample.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/media/texture.h"

namespace gg {

class RenderTarget {
public:
    static constexpr std::array<int, 4> kDepthBits{0, 16, 24, 32};
    static constexpr std::array<int, 3> kSamples{1, 2, 4};

    // Throws MediaError for a size below 1x1 or above Texture::kMaxSize per side.
    RenderTarget(int width, int height, int depthBits = 24, int samples = 1);

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    int samples() const { return samples_; }

    // The colour result, width x height, row 0 at the bottom. The renderer fills it when the pixels
    // are wanted on this side and applies it.
    const std::shared_ptr<Texture>& colour() const { return colour_; }

    // Counts the renders into this target; the renderer bumps it after each one.
    void markRendered() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

    static int supportedDepthBits(int requested);
    static int supportedSamples(int requested);

private:
    int width_;
    int height_;
    int depthBits_;
    int samples_;
    std::shared_ptr<Texture> colour_;
    std::uint64_t revision_ = 0;
};

}  // namespace gg

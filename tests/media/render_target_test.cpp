/*
 * Tests how a render target settles its settings when it is created. Depth becomes 0, 16, 24 or 32
 * bits and samples 1, 2 or 4, with requests above the largest value lowered to it.
 */
#include "platform/media/render_target.h"

#include <gtest/gtest.h>

#include "platform/media/media_error.h"

namespace gg {
namespace {

// Negative requests fall to the lowest value, so depth -3 gives 0 and samples -1 gives 1.
TEST(RenderTarget, UnsupportedDepthAndSamplesRoundUpToASupportedValue) {
    const struct {
        int requested, depth;
    } depths[] = {{-3, 0},  {0, 0},   {1, 16},  {5, 16},  {16, 16},
                  {17, 24}, {24, 24}, {25, 32}, {32, 32}, {40, 32}};
    for (const auto& c : depths)
        EXPECT_EQ(RenderTarget(8, 8, c.requested, 1).depthBits(), c.depth) << c.requested;

    const struct {
        int requested, samples;
    } samples[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {8, 4}, {64, 4}};
    for (const auto& c : samples)
        EXPECT_EQ(RenderTarget(8, 8, 24, c.requested).samples(), c.samples) << c.requested;
}

TEST(RenderTarget, HasAColourTextureOfItsSize) {
    RenderTarget target(512, 256, 5, 8);
    ASSERT_NE(target.colour(), nullptr);
    EXPECT_EQ(target.colour()->width(), 512);
    EXPECT_EQ(target.colour()->height(), 256);
    EXPECT_EQ(target.revision(), 0u);
    // The revision counts reported renders; creating the target does not count as one.
    target.markRendered();
    EXPECT_EQ(target.revision(), 1u);

    EXPECT_THROW(RenderTarget(0, 256), MediaError);
    EXPECT_THROW(RenderTarget(256, -1), MediaError);
    // Unlike depth and samples, a size out of range is refused rather than adjusted.
    EXPECT_THROW(RenderTarget(Texture::kMaxSize + 1, 1), MediaError);
}

}  // namespace
}  // namespace gg

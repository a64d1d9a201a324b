#include "platform/anim/clip_sampler.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

// Keys 0 -> 0, 1 -> 10, a jump at 2 from 10 to 20, then 3 -> 30.
ClipTrack track(KeyMode mode) {
    ClipTrack t;
    t.mode = mode;
    t.keys = {{0.0f, vec3(0)}, {1.0f, vec3(10)}, {2.0f, vec3(10)}, {2.0f, vec3(20)}, {3.0f, vec3(30)}};
    return t;
}

TEST(ClipSampler, LinearAndStepModes) {
    struct Case {
        float time, linear, step;
    };
    const Case cases[] = {
        {-1.0f, 0, 0},                     // before the first key
        {0.0f, 0, 0},                      //
        {0.25f, 2.5f, 0}, {1.0f, 10, 10},  // on a key
        {1.5f, 10, 10},                    // between two equal values
        {2.0f, 20, 20},                    // the later key of a jump wins
        {2.5f, 25, 20},                    //
        {3.0f, 30, 30},                    //
        {9.0f, 30, 30},                    // after the last key
    };
    const ClipTrack linear = track(KeyMode::Linear), step = track(KeyMode::Step);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(sampleTrack(linear, c.time).x, c.linear, 1e-5);
        EXPECT_NEAR(sampleTrack(step, c.time).z, c.step, 1e-5);
    }
}

TEST(ClipSampler, OneKeyHoldsEverywhere) {
    ClipTrack t;
    t.keys = {{0.5f, vec3(1, 2, 3)}};
    EXPECT_EQ(sampleTrack(t, 0.0f), vec3(1, 2, 3));
    EXPECT_EQ(sampleTrack(t, 4.0f), vec3(1, 2, 3));
}

}  // namespace
}  // namespace gg

/*
 * Checks clips made by calculation: sequences of tones, gliding pitch, noise, and clips sampled
 * from a function. Pitch is measured by counting sign changes and volume by the largest magnitude,
 * both over a range of frames, so the tests work out frame ranges from the sample rate and the
 * segment lengths.
 */
#include "platform/media/audio_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/media/media_error.h"

namespace gg {
namespace {

// Counts sign changes on channel 0 between neighbouring frames in [from, to). Zero counts as not
// negative, so silence gives none. The range must lie within the clip.
int crossings(const AudioClip& clip, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t f = from + 1; f < to; ++f) n += (clip.sample(f - 1, 0) < 0) != (clip.sample(f, 0) < 0);
    return n;
}

float peak(const AudioClip& clip, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t f = from; f < to; ++f) p = std::max(p, std::abs(clip.sample(f, 0)));
    return p;
}

TEST(AudioSynth, TonesFollowOneAnotherWithTheirPitchAndVolume) {
    const ToneSegment tones[] = {
        {Waveform::Sine, 0.1f, 440, 440, 0.5f},
        {Waveform::Silence, 0.05f, 440, 440, 1.0f},
        {Waveform::Square, 0.1f, 100, 100, 0.25f},
    };
    // At 8000 Hz the segments take 800, 400 and 800 frames, so they meet at frames 800 and 1200
    // and the clip ends at 2000.
    const AudioClip clip = synthesizeTones("Audio/Beep", 8000, tones);
    EXPECT_EQ(clip.channels(), 1);
    ASSERT_EQ(clip.frames(), 2000u);
    // 440 Hz for 0.1 s is 44 cycles, hence 88 crossings; the tolerance allows for the ends.
    EXPECT_NEAR(crossings(clip, 0, 800), 88, 2);  // two per cycle
    EXPECT_NEAR(peak(clip, 0, 800), 0.5f, 0.01f);
    EXPECT_EQ(peak(clip, 800, 1200), 0.0f);
    // Frame 1600 is the middle of the square tone, far from its fades, where the magnitude is the
    // full volume.
    EXPECT_FLOAT_EQ(std::abs(clip.sample(1600, 0)), 0.25f);
    // The fades keep every join near silence.
    for (std::size_t f : {std::size_t{0}, std::size_t{799}, std::size_t{1200}, std::size_t{1999}}) {
        EXPECT_LT(std::abs(clip.sample(f, 0)), 0.05f) << f;
    }
}

TEST(AudioSynth, AGlideRisesInPitchAndNoiseIsRepeatable) {
    const ToneSegment glide[] = {{Waveform::Triangle, 1.0f, 100, 900, 0.5f}};
    const AudioClip up = synthesizeTones("up", 16000, glide);
    // The first tenth averages 140 Hz, the last 860 Hz: 14 and 86 cycles of two crossings each.
    EXPECT_NEAR(crossings(up, 0, 1600), 28, 2);
    EXPECT_NEAR(crossings(up, 14400, 16000), 172, 2);

    const ToneSegment hiss[] = {{Waveform::Noise, 0.05f, 0, 0, 0.3f}};
    const AudioClip a = synthesizeTones("a", 8000, hiss), b = synthesizeTones("b", 8000, hiss);
    // The clips differ in name only, so the noise must not depend on the name or on earlier calls.
    EXPECT_EQ(a.floatSamples(), b.floatSamples());
    EXPECT_GT(peak(a, 0, a.frames()), 0.1f);
    EXPECT_LE(peak(a, 0, a.frames()), 0.3f);
}

TEST(AudioSynth, FunctionClipsSampleEachChannelAtFrameTimes) {
    std::vector<double> times;
    const AudioClip clip = synthesize("f", 4, 2, 1.0, [&](double t, int channel) {
        if (channel == 0) times.push_back(t);
        return channel == 0 ? static_cast<float>(t) : -1.0f;
    });
    // Frame f is sampled at f / rate: four frames at 4 Hz, with the end time 1.0 itself left out.
    EXPECT_EQ(times, (std::vector<double>{0, 0.25, 0.5, 0.75}));
    EXPECT_EQ(clip.floatSamples(), (std::vector<float>{0, -1, 0.25f, -1, 0.5f, -1, 0.75f, -1}));
    // A zero rate, a negative length and zero channels are each refused.
    EXPECT_THROW(synthesize("f", 0, 1, 1.0, [](double, int) { return 0.0f; }), MediaError);
    EXPECT_THROW(synthesize("f", 8000, 1, -1.0, [](double, int) { return 0.0f; }), MediaError);
    EXPECT_THROW(synthesize("f", 8000, 0, 1.0, [](double, int) { return 0.0f; }), MediaError);
}

}  // namespace
}  // namespace gg

#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/mix_capture_output.h"
#include "platform/media/audio_synth.h"

namespace {

// A square wave at full scale: the loudest a clip can be.
std::shared_ptr<gg::AudioClip> squareClip(int frequency, double seconds, float level = 1.0f) {
    return std::make_shared<gg::AudioClip>(
        gg::synthesize("Square", frequency, 1, seconds,
                       [level](double t, int) { return std::fmod(t * 220.0, 1.0) < 0.5 ? level : -level; }));
}

std::vector<float> mixOf(gg::VoiceMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.mix(out.data(), frames);
    return out;
}

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// However many full-scale voices play at once, the limited mix stays under its ceiling; the plain
// clamped sum of the same voices sits on the rails.
TEST(VoiceMixer, LoudVoicesAtOnceNeverClipThroughTheLimiter) {
    const auto loud = squareClip(8000, 0.5);
    for (int voices : {1, 2, 5, 12}) {
        gg::VoiceMixer limited(8000);
        gg::VoiceMixer plain(8000, {1.0f, 1.0f, 0.2f, false});
        for (int v = 0; v < voices; ++v) {
            limited.startVoice({static_cast<gg::VoiceId>(v + 1), loud, 0, 1, false});
            plain.startVoice({static_cast<gg::VoiceId>(v + 1), loud, 0, 1, false});
        }
        const auto a = mixOf(limited, 2000), b = mixOf(plain, 2000);
        EXPECT_EQ(gg::CountClipped(a.data(), a.size()), 0) << voices << " voice(s)";
        EXPECT_LE(peakOf(a), limited.settings().ceiling + 1e-6f) << voices;
        EXPECT_GT(gg::CountClipped(b.data(), b.size()), 0) << voices;
    }
}

// Below the ceiling the limiter does nothing: a quiet voice comes out at its volume times the
// headroom, sample for sample, and once a loud moment is over the gain comes back within the release.
TEST(VoiceMixer, QuietSoundPassesUntouchedAndTheGainRecovers) {
    gg::VoiceMixer mixer(8000);
    const auto quiet = squareClip(8000, 2.0, 0.5f);
    mixer.startVoice({1, quiet, 0, 0.8f, true});
    const auto first = mixOf(mixer, 400);
    EXPECT_NEAR(peakOf(first), 0.5f * 0.8f * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.gain(), 1.0f);

    for (gg::VoiceId id = 2; id < 8; ++id) mixer.startVoice({id, squareClip(8000, 0.05), 0, 1, false});
    mixOf(mixer, 400);  // the loud burst plays out (0.05 s)
    EXPECT_LT(mixer.gain(), 1.0f);
    mixOf(mixer, 8000 / 5 + 10);  // one release later
    EXPECT_FLOAT_EQ(mixer.gain(), 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 1);  // the one-shots left the mix, the loop stays
}

// A clip at another rate plays for its own duration; a loop wraps; pause holds the position.
TEST(VoiceMixer, RatesLoopsAndPauses) {
    gg::MixCaptureOutput capture(8000);
    const auto half = squareClip(4000, 0.25);  // 1000 frames at 4 kHz: 2000 at 8 kHz
    capture.startVoice({1, half, 0, 1, false});
    capture.timePassed(0.2);
    EXPECT_EQ(capture.mixer().voiceCount(), 1);
    capture.timePassed(0.1);
    EXPECT_EQ(capture.mixer().voiceCount(), 0);
    EXPECT_EQ(capture.framesMixed(), 2400);

    capture.startVoice({2, half, 0.2, 1, true});
    capture.setVoicePaused(2, true);
    capture.timePassed(1.0);
    capture.setVoicePaused(2, false);
    capture.timePassed(1.0);  // four times round the loop
    EXPECT_EQ(capture.mixer().voiceCount(), 1);
    EXPECT_EQ(capture.clippedSamples(), 0);
}

}  // namespace

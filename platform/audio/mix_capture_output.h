// MixCaptureOutput: an audio output that mixes like the sound device (VoiceMixer) but in step with the
// frames instead of a speaker's clock: each frame's real step of sound is mixed when the frame ends and
// kept, so tests and tools can measure or store exactly what a run played (peaks, clipped samples).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/voice_mixer.h"

namespace gg {

class MixCaptureOutput : public AudioOutput {
public:
    explicit MixCaptureOutput(int frequency = 44100, MixSettings settings = {}, bool keepSamples = true);

    void startVoice(const VoiceStart& voice) override { mixer_.startVoice(voice); }
    void stopVoice(VoiceId id) override { mixer_.stopVoice(id); }
    void setVoiceVolume(VoiceId id, float volume) override { mixer_.setVoiceVolume(id, volume); }
    void setVoicePaused(VoiceId id, bool paused) override { mixer_.setVoicePaused(id, paused); }
    void timePassed(double seconds) override;

    // Stereo frames mixed so far, the samples that hit full scale, and the highest absolute sample.
    int64_t framesMixed() const { return frames_; }
    int64_t clippedSamples() const { return clipped_; }
    float peak() const { return peak_; }
    // Every sample (left, right, ...) when kept.
    const std::vector<float>& samples() const { return samples_; }
    const VoiceMixer& mixer() const { return mixer_; }

private:
    VoiceMixer mixer_;
    bool keep_;
    double owed_ = 0;  // fraction of a frame carried over between steps
    int64_t frames_ = 0, clipped_ = 0;
    float peak_ = 0;
    std::vector<float> samples_, buffer_;
};

}  // namespace gg

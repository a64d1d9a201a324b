// VoiceMixer: mixes the voices the audio system asks for into one stereo stream of floats at a fixed
// rate, and keeps that stream from clipping. Every voice is scaled by a fixed headroom before the sum,
// so that a few loud sounds at once stay in range, and the sum goes through a peak limiter: when the
// mix would go above the ceiling the gain drops at once, and it comes back slowly (a release of a
// fifth of a second), so the limiting is heard as a short dip, not as distortion. Both the sound
// device (through SDL's audio) and the capturing output of tests and tools mix with it, so what tests
// measure is what the speaker plays.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/media/audio_system.h"

namespace gg {

struct MixSettings {
    float headroom = 0.5f;  // each voice's gain before the sum (-6 dB)
    float ceiling = 0.89f;  // the limiter keeps every sample at or below this (-1 dBFS)
    float releaseSeconds = 0.2f;
    bool limit = true;  // off: the plain clamped sum, as a mixer without a limiter plays it
};

class VoiceMixer {
public:
    explicit VoiceMixer(int frequency, MixSettings settings = {});

    // Reads the clip's samples first when they are not yet read (on the calling thread).
    void startVoice(const VoiceStart& voice);
    void stopVoice(VoiceId id);
    void setVoiceVolume(VoiceId id, float volume);
    void setVoicePaused(VoiceId id, bool paused);

    // Mixes the next `frames` stereo frames into `out` (frames * 2 floats, left then right), each
    // within -1..1 (within the ceiling when limiting).
    void mix(float* out, int frames);

    int frequency() const { return frequency_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    bool hasVoice(VoiceId id) const { return voices_.contains(id); }
    const MixSettings& settings() const { return settings_; }
    float gain() const { return gain_; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        AudioClip::SampleView samples;  // of the clip, read before the voice joins the mix
        double position = 0;            // in frames of the clip
        double step = 1;                // clip frames per output frame
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    // The voice's stereo sample at its position (linear between the clip's frames); false once a
    // one-shot has run out.
    static bool sampleOf(const Voice& v, float& left, float& right);

    int frequency_;
    MixSettings settings_;
    float gain_ = 1;  // the limiter's gain now
    float release_ = 0;
    std::map<VoiceId, Voice> voices_;
};

// Samples of a stereo float stream that are at full scale: what clips on a 16-bit device.
int64_t CountClipped(const float* samples, size_t count);

}  // namespace gg

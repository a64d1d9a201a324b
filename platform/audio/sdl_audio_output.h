// The sound device output through SDL's audio: opens the default audio device and feeds it from one
// VoiceMixer (platform/audio/voice_mixer.h) as the device's callback, so every voice is mixed with
// headroom and a limiter before it reaches the speaker, and one-shots overlap freely. The voice
// changes come from the main thread and the mixing runs on the device's thread, under one lock. The
// game mixes everything itself, so no mixing library sits in between; one device is open per process
// at a time, as a game has one speaker.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/voice_mixer.h"
#include "platform/media/audio_system.h"

namespace gg {

class SdlAudioOutput : public AudioOutput {
public:
    // The default device, or none when it does not open, with the reason in `error`.
    static std::unique_ptr<SdlAudioOutput> open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void startVoice(const VoiceStart& voice) override;
    void stopVoice(VoiceId id) override;
    void setVoiceVolume(VoiceId id, float volume) override;
    void setVoicePaused(VoiceId id, bool paused) override;

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Voices in the mix now (a one-shot leaves it once it has played out).
    int voiceCount() const;
    bool isVoicePlaying(VoiceId id) const;

private:
    SdlAudioOutput(int frequency, int channels);
    static void feed(void* self, unsigned char* stream, int bytes);
    void fill(unsigned char* stream, int bytes);

    unsigned device_ = 0;
    int frequency_;
    int channels_;
    mutable std::mutex lock_;
    VoiceMixer mixer_;
    std::vector<float> buffer_;  // the device thread's stereo mix
};

}  // namespace gg

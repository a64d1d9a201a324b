// The sound device output through SDL2_mixer: opens the default audio device and feeds it from one
// VoiceMixer (platform/audio/voice_mixer.h) hooked in as the device's stream, so every voice is mixed
// with headroom and a limiter before it reaches the speaker, and one-shots overlap freely. The voice
// changes come from the main thread and the mixing runs on the device's thread, under one lock.
// SDL2_mixer drives one device per process, so at most one of these is open at a time.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/voice_mixer.h"
#include "platform/media/audio_system.h"

namespace gg {

class SdlMixerAudioOutput : public AudioOutput {
public:
    // The default device, or none when it does not open, with the reason in `error`.
    static std::unique_ptr<SdlMixerAudioOutput> open(std::string& error);
    ~SdlMixerAudioOutput() override;
    SdlMixerAudioOutput(const SdlMixerAudioOutput&) = delete;
    SdlMixerAudioOutput& operator=(const SdlMixerAudioOutput&) = delete;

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
    SdlMixerAudioOutput(int frequency, unsigned short format, int channels);
    static void feed(void* self, unsigned char* stream, int bytes);
    void fill(unsigned char* stream, int bytes);

    int frequency_;
    unsigned short format_;
    int channels_;
    mutable std::mutex lock_;
    VoiceMixer mixer_;
    std::vector<float> buffer_;  // the device thread's stereo mix
};

}  // namespace gg

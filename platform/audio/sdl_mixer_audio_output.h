// The sound device output through SDL2_mixer: opens the default audio device, converts each clip once
// to the device's format, and plays every voice on a mixer channel of its own, so one-shots overlap.
// SDL2_mixer drives one device per process, so at most one of these is open at a time.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio_system.h"

struct Mix_Chunk;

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
    void endFrame() override;

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Voices on a mixer channel now (finished ones count until the next call that tidies up).
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    bool isVoicePlaying(VoiceId id) const;

private:
    SdlMixerAudioOutput(int frequency, unsigned short format, int channels);
    struct Converted;
    struct Voice;
    const Converted* convert(const std::shared_ptr<const AudioClip>& clip);
    void reclaimFinished();

    int frequency_;
    unsigned short format_;
    int channels_;
    std::map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::map<VoiceId, std::unique_ptr<Voice>> voices_;
};

}  // namespace gg

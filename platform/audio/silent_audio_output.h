// The silent audio output: accepts every voice and plays nothing. Used when there is no sound device
// (CI, headless runs); it keeps the set of voices it was told about, so a run can be inspected.
#pragma once
#include <map>

#include "platform/media/audio_system.h"

namespace gg {

class SilentAudioOutput : public AudioOutput {
public:
    struct Voice {
        VoiceStart start;
        float volume = 1;
        bool paused = false;
    };

    void startVoice(const VoiceStart& voice) override { voices_[voice.id] = {voice, voice.volume, false}; }
    void stopVoice(VoiceId id) override { voices_.erase(id); }
    void setVoiceVolume(VoiceId id, float volume) override;
    void setVoicePaused(VoiceId id, bool paused) override;

    const std::map<VoiceId, Voice>& voices() const { return voices_; }

private:
    std::map<VoiceId, Voice> voices_;
};

}  // namespace gg

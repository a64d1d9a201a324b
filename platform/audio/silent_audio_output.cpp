/*
 * Updates the record of a voice that was started and not stopped; other ids are ignored, and
 * volumes stay unclamped.
 */
#include "platform/audio/silent_audio_output.h"

namespace gg {

void SilentAudioOutput::setVoiceVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioOutput::setVoicePaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

}  // namespace gg

/*
 * Returns the silent output both when no device is wanted and when opening one fails, so the
 * caller gets a usable object in every case.
 */
#include "platform/audio/open_audio_output.h"

#include <string>

#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/core/log.h"

namespace gg {

std::unique_ptr<AudioOutput> openAudioOutput(bool wantDevice) {
    if (!wantDevice) return std::make_unique<SilentAudioOutput>();
    std::string error;
    if (auto device = SdlAudioOutput::open(error)) return device;
    Log::warning("Audio: " + error + "; playing silently");
    return std::make_unique<SilentAudioOutput>();
}

}  // namespace gg

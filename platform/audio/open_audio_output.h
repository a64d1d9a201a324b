// Picks the audio output for a run: the sound device through SDL's audio when one opens, else the
// silent output, with a warning line that gives the reason.
#pragma once
#include <memory>

#include "platform/media/audio_system.h"

namespace gg {

// With wantDevice false (headless runs, tests) the silent output, without trying the device.
std::unique_ptr<AudioOutput> openAudioOutput(bool wantDevice = true);

}  // namespace gg

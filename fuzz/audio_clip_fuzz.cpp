// Fuzzes the WAV and OGG readers.
#include <cstdint>

#include "platform/media/audio_clip.h"
#include "platform/media/media_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        gg::AudioClip::fromBytes("Fuzz", {data, size});
    } catch (const gg::MediaError&) {
    }
    return 0;
}

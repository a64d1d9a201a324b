/*
 * Plays the voices of one VoiceMixer through SDL2_mixer's music hook. open starts SDL audio, opens
 * the device, checks the sample format it really got and only then hooks in the new object. From
 * there the device's thread calls feed, which has fill mix stereo floats and convert them to the
 * device's format and channel count. Voice changes and queries reach the same mixer under lock_.
 */
#include "platform/audio/sdl_mixer_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gg {

namespace {
// SDL2_mixer's device belongs to the whole process.
bool deviceOpen = false;
}  // namespace

std::unique_ptr<SdlMixerAudioOutput> SdlMixerAudioOutput::open(std::string& error) {
    if (deviceOpen) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    // The format is fixed (16-bit); the rate and the channel count may be the device's own.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no sound device opens: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // fill writes only 16-bit integers and 32-bit floats in the system's byte order, so any other
    // format is turned down before the hook could run.
    if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) {
        error = "the sound device opened with a sample format the mixer does not write";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Set only once nothing can be refused any more: the failure paths above undo their own steps
    // and leave the flag false, so open can be tried again.
    deviceOpen = true;
    auto out = std::unique_ptr<SdlMixerAudioOutput>(new SdlMixerAudioOutput(frequency, format, channels));
    // The hook holds a plain pointer. Returning the unique_ptr moves ownership but not the object,
    // so the pointer stays good until the destructor unhooks it.
    Mix_HookMusic(&SdlMixerAudioOutput::feed, out.get());
    return out;
}

SdlMixerAudioOutput::SdlMixerAudioOutput(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(std::max(channels, 1)), mixer_(frequency) {}

SdlMixerAudioOutput::~SdlMixerAudioOutput() {
    Mix_HookMusic(nullptr, nullptr);  // waits for a running callback (SDL locks the device)
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void SdlMixerAudioOutput::feed(void* self, unsigned char* stream, int bytes) {
    static_cast<SdlMixerAudioOutput*>(self)->fill(stream, bytes);
}

void SdlMixerAudioOutput::fill(unsigned char* stream, int bytes) {
    const int sampleBytes = format_ == AUDIO_F32SYS ? 4 : 2;
    const int frames = bytes / (sampleBytes * channels_);
    // The mix is stereo whatever the device has: 4096 bytes of 16-bit stereo are 4096 / (2 * 2) =
    // 1024 frames, so 2048 floats.
    buffer_.resize(static_cast<size_t>(frames) * 2);
    {
        // The lock covers the mixing alone; buffer_ is used only in this function, so the
        // conversion below doesn't hold up voice changes.
        std::lock_guard<std::mutex> hold(lock_);
        mixer_.mix(buffer_.data(), frames);
    }
    for (int f = 0; f < frames; ++f) {
        const float l = buffer_[2 * f], r = buffer_[2 * f + 1];
        for (int c = 0; c < channels_; ++c) {
            // Channels past the second get the mean of both sides: left 0.8 and right 0.2 give
            // 0.5.
            const float s = c == 0 ? l : c == 1 ? r : 0.5f * (l + r);
            const size_t at = static_cast<size_t>(f * channels_ + c);
            if (format_ == AUDIO_F32SYS) {
                std::memcpy(stream + at * 4, &s, 4);
            } else {
                // Clamping first keeps the product within -32767..32767, which fits the cast to
                // Sint16.
                const auto v = static_cast<Sint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
                std::memcpy(stream + at * 2, &v, 2);
            }
        }
    }
    const int written = frames * sampleBytes * channels_;
    // Bytes that don't fill a whole frame are silenced: of 10 bytes with 4-byte frames, 8 are
    // written and 2 zeroed.
    if (written < bytes) std::memset(stream + written, 0, static_cast<size_t>(bytes - written));
}

void SdlMixerAudioOutput::startVoice(const VoiceStart& voice) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.startVoice(voice);
}

void SdlMixerAudioOutput::stopVoice(VoiceId id) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.stopVoice(id);
}

void SdlMixerAudioOutput::setVoiceVolume(VoiceId id, float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setVoiceVolume(id, volume);
}

void SdlMixerAudioOutput::setVoicePaused(VoiceId id, bool paused) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setVoicePaused(id, paused);
}

int SdlMixerAudioOutput::voiceCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.voiceCount();
}

bool SdlMixerAudioOutput::isVoicePlaying(VoiceId id) const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.hasVoice(id);
}

}  // namespace gg

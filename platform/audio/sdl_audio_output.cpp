#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gg {

namespace {
// One speaker per process.
bool deviceOpen = false;
// The rate asked for (the device may pick its own) and the buffer: 1024 frames, about 23 ms at 44.1 kHz.
constexpr int kFrequency = 44100;
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& error) {
    if (deviceOpen) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    // 16-bit stereo asked for; the device may change the rate and the channel count, SDL converts any
    // other format.
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::feed;
    SDL_AudioSpec have{};
    // The output exists before the device, so that the callback has its mixer from the first buffer;
    // the device starts paused and plays once both are there.
    auto out = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(kFrequency, 2));
    want.userdata = out.get();
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        error = std::string("no sound device opens: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->device_ = device;
    out->frequency_ = have.freq;
    out->channels_ = std::max<int>(have.channels, 1);
    out->mixer_ = VoiceMixer(have.freq);
    deviceOpen = true;
    SDL_PauseAudioDevice(device, 0);
    return out;
}

SdlAudioOutput::SdlAudioOutput(int frequency, int channels)
    : frequency_(frequency), channels_(std::max(channels, 1)), mixer_(frequency) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void SdlAudioOutput::feed(void* self, unsigned char* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->fill(stream, bytes);
}

void SdlAudioOutput::fill(unsigned char* stream, int bytes) {
    const int sampleBytes = 2;
    const int frames = bytes / (sampleBytes * channels_);
    buffer_.resize(static_cast<size_t>(frames) * 2);
    {
        std::lock_guard<std::mutex> hold(lock_);
        mixer_.mix(buffer_.data(), frames);
    }
    for (int f = 0; f < frames; ++f) {
        const float l = buffer_[2 * f], r = buffer_[2 * f + 1];
        for (int c = 0; c < channels_; ++c) {
            const float s = c == 0 ? l : c == 1 ? r : 0.5f * (l + r);
            const size_t at = static_cast<size_t>(f * channels_ + c);
            const auto v = static_cast<Sint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            std::memcpy(stream + at * 2, &v, 2);
        }
    }
    const int written = frames * sampleBytes * channels_;
    if (written < bytes) std::memset(stream + written, 0, static_cast<size_t>(bytes - written));
}

void SdlAudioOutput::startVoice(const VoiceStart& voice) {
    // A clip's first play reads its samples: here, so that the device's thread never waits for it.
    if (voice.clip) voice.clip->loadSamples();
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.startVoice(voice);
}

void SdlAudioOutput::stopVoice(VoiceId id) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.stopVoice(id);
}

void SdlAudioOutput::setVoiceVolume(VoiceId id, float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setVoiceVolume(id, volume);
}

void SdlAudioOutput::setVoicePaused(VoiceId id, bool paused) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setVoicePaused(id, paused);
}

int SdlAudioOutput::voiceCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.voiceCount();
}

bool SdlAudioOutput::isVoicePlaying(VoiceId id) const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.hasVoice(id);
}

}  // namespace gg

/*
 * Plays a voice in three linked stages: the clip is converted once to the device's format, a
 * Mix_Chunk in the voice points into those bytes, and a mixer channel plays the chunk. The mixer
 * only borrows both, so a channel that may still be playing is halted before its voice is freed,
 * and the voice's hold on its clip keeps the bytes cached. Finished voices are found by polling in
 * startVoice and endFrame.
 */
#include "platform/audio/sdl_mixer_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace gg {

namespace {
// SDL2_mixer's device and channels belong to the whole process.
bool deviceOpen = false;
// Only a starting size: startVoice doubles the count when no channel is free, so 32 becomes 64.
constexpr int kFirstChannels = 32;
}  // namespace

// Cached under the clip's address. The weak reference leaves the clip free to die and shows
// whether the address still belongs to it.
struct SdlMixerAudioOutput::Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> bytes;  // in the device's format, channels and rate
};

// The mixer keeps the address of `chunk` while it plays, so a Voice must not move; voices_
// therefore holds pointers.
struct SdlMixerAudioOutput::Voice {
    int channel = -1;
    std::shared_ptr<const AudioClip> clip;  // keeps the converted bytes in use alive
    Mix_Chunk chunk{};                      // what plays now (may start part-way in)
    Mix_Chunk whole{};                      // the whole clip, for a loop that started part-way in
    bool loopAfter = false;                 // the part-way start ends, then the whole clip loops
    bool paused = false;
};

std::unique_ptr<SdlMixerAudioOutput> SdlMixerAudioOutput::open(std::string& error) {
    if (deviceOpen) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no sound device opens: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may open with other settings than those requested, and the conversion and offset
    // arithmetic need the real ones.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kFirstChannels);
    deviceOpen = true;
    return std::unique_ptr<SdlMixerAudioOutput>(new SdlMixerAudioOutput(frequency, format, channels));
}

SdlMixerAudioOutput::SdlMixerAudioOutput(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

SdlMixerAudioOutput::~SdlMixerAudioOutput() {
    // The order matters: channels read chunks in voices_, which point into bytes in converted_, so
    // playback stops first.
    Mix_HaltChannel(-1);
    voices_.clear();
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

const SdlMixerAudioOutput::Converted* SdlMixerAudioOutput::convert(
    const std::shared_ptr<const AudioClip>& clip) {
    auto it = converted_.find(clip.get());
    // A new clip can get the address of a freed one; the comparison then fails and the stale entry
    // is replaced below.
    if (it != converted_.end() && it->second->clip.lock() == clip) return it->second.get();
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                           static_cast<Uint8>(channels_), frequency_);
    if (!stream) {
        Log::warning("Audio clip '" + clip->name() +
                     "': cannot be converted for the sound device: " + SDL_GetError());
        return nullptr;
    }
    auto out = std::make_unique<Converted>();
    out->clip = clip;
    const auto samples = clip->samples();
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size_bytes()));
    // Without the flush the stream may hold back the last samples, cutting off the end of the
    // clip.
    SDL_AudioStreamFlush(stream);
    out->bytes.resize(static_cast<size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
    const int got = SDL_AudioStreamGet(stream, out->bytes.data(), static_cast<int>(out->bytes.size()));
    out->bytes.resize(static_cast<size_t>(std::max(got, 0)));
    SDL_FreeAudioStream(stream);
    const Converted* result = out.get();
    converted_[clip.get()] = std::move(out);
    return result;
}

void SdlMixerAudioOutput::reclaimFinished() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it->second;
        // A paused voice is kept whatever its channel reports, so that it can be resumed later.
        if (v.paused || Mix_Playing(v.channel)) {
            ++it;
            continue;
        }
        if (v.loopAfter && v.whole.alen > 0) {
            // The part-way start is over: the whole clip loops on the same channel from here.
            v.loopAfter = false;
            v.chunk = v.whole;
            if (Mix_PlayChannel(v.channel, &v.chunk, -1) >= 0) {
                ++it;
                continue;
            }
        }
        it = voices_.erase(it);
    }
}

void SdlMixerAudioOutput::startVoice(const VoiceStart& start) {
    if (!start.clip) return;
    reclaimFinished();
    // A reused id replaces its old voice. It must be halted here, or the assignment to voices_
    // below would free a chunk that is still playing.
    stopVoice(start.id);
    const Converted* data = convert(start.clip);
    if (!data || data->bytes.empty()) return;
    const Uint32 frameBytes = static_cast<Uint32>(channels_) * (SDL_AUDIO_BITSIZE(format_) / 8);
    // Only whole frames count: 16-bit stereo has 4 bytes a frame, so 1002 bytes give 1000. A start
    // at 0.5 s and 44100 Hz is frame 22050, byte 88200.
    const auto total = static_cast<Uint32>(data->bytes.size() / frameBytes * frameBytes);
    const auto offsetFrames = static_cast<Uint32>(std::max(0.0, std::floor(start.position * frequency_)));
    const Uint32 offset = std::min(offsetFrames * frameBytes, total);

    auto v = std::make_unique<Voice>();
    v->clip = start.clip;
    v->whole.allocated = 0;
    v->whole.abuf = const_cast<Uint8*>(data->bytes.data());
    v->whole.alen = total;
    v->whole.volume = MIX_MAX_VOLUME;
    v->chunk = v->whole;
    if (offset >= total) {
        if (!start.loop) return;  // started at the end: nothing left to hear
    } else {
        v->chunk.abuf += offset;
        v->chunk.alen -= offset;
    }
    // Looping a part-way chunk would repeat only its tail. A 10 s loop started at 4 s plays 6 s
    // once, then reclaimFinished loops all 10 s. A loop started at the end simply begins again
    // from the top.
    v->loopAfter = start.loop && offset > 0 && offset < total;
    const int loops = start.loop && !v->loopAfter ? -1 : 0;
    int channel = Mix_PlayChannel(-1, &v->chunk, loops);
    if (channel < 0) {
        // Every channel is busy: add more, so that one-shots keep overlapping.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_PlayChannel(-1, &v->chunk, loops);
    }
    if (channel < 0) {
        Log::warning("Audio clip '" + start.clip->name() + "': no mixer channel plays it: " + Mix_GetError());
        return;
    }
    v->channel = channel;
    // Channels are reused and keep their last volume, so each start sets it.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(start.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    voices_[start.id] = std::move(v);
}

void SdlMixerAudioOutput::stopVoice(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second->channel);
    voices_.erase(it);
}

void SdlMixerAudioOutput::setVoiceVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end())
        Mix_Volume(it->second->channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerAudioOutput::setVoicePaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second->paused == paused) return;
    it->second->paused = paused;
    if (paused)
        Mix_Pause(it->second->channel);
    else
        Mix_Resume(it->second->channel);
}

// A paused voice still counts as playing, since Mix_Playing ignores pausing.
bool SdlMixerAudioOutput::isVoicePlaying(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && Mix_Playing(it->second->channel) != 0;
}

void SdlMixerAudioOutput::endFrame() {
    reclaimFinished();
    // Runs after reclaimFinished, so a clip last held by a finished voice loses its bytes in this
    // same call.
    std::erase_if(converted_, [](const auto& entry) { return entry.second->clip.expired(); });
}

}  // namespace gg

/*
 * Models playback for a scene object as a set of voices and registers the loader that turns
 * resource paths into clips. Nothing here reaches the speakers: play(), playOneShot() and seeks
 * build voices through makeVoice(), and the audio system's pass calls advance(), then reads
 * voices() and voiceVolume() to update the output. A restart, a seek or a loop change replaces the
 * main voice under a new id instead of editing it. The position lives in main_ while that is set
 * and in position_ otherwise.
 */
#include "platform/media/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/media/media_error.h"

namespace gg {

GG_REGISTER(AudioSource, Behaviour, "AudioSource") {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playWhenEnabled", &AudioSource::playWhenEnabled)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("pause", &AudioSource::pause)
        .method("resume", &AudioSource::resume);
}

namespace {
// Clips for template fields: a WAV or OGG file from the resource store, by path without extension. A
// PCM WAV file's header is read now and its samples when the clip is first mixed.
[[maybe_unused]] const bool clipLoaderRegistered = [] {
    World::registerAssetLoader(
        typeid(AudioClip), [](World& w, std::string_view path) -> std::shared_ptr<void> {
            if (!w.assets()) return nullptr;
            auto file = w.assets()->openBytes(path, {".wav", ".ogg"});
            if (!file) {
                Log::warning("Audio clip '" + std::string(path) +
                             "': no .wav or .ogg file in the resource store");
                return nullptr;
            }
            const size_t slash = path.rfind('/');
            // "Audio/Click" gives the name "Click"; a path without a slash is used whole.
            const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
            try {
                return std::make_shared<AudioClip>(AudioClip::open(name, std::move(file)));
            } catch (const std::runtime_error& e) {
                // A file that is found but does not open is an error, while a missing one just
                // yields a null clip. The full path is added because the clip was given only its
                // last part.
                throw MediaError("Audio clip '" + std::string(path) + "': " + e.what());
            }
        });
    return true;
}();
}  // namespace

void AudioSource::created() {
    AudioSystem::of(world()).add(*this);
}

void AudioSource::switchedOn() {
    if (playWhenEnabled && clip) play();
}

// A hidden or disabled source is silent; shown again, it starts over only with play-when-enabled.
void AudioSource::switchedOff() {
    stop();
}

bool AudioSource::refuseWhenHidden(const char* what) const {
    if (isActiveAndEnabled()) return false;
    Log::warning("AudioSource on '" + object().path() + "': cannot " + what +
                 " while the source is disabled or its object is hidden");
    return true;
}

// Registers the source first (add() ignores repeats), so the audio pass will reach the new voice.
// The voice holds its own reference to the clip and begins fresh, so its first unpaused pass
// leaves it at `at`.
AudioSource::Voice AudioSource::makeVoice(std::shared_ptr<const AudioClip> c, double at, float scale,
                                          bool loops) {
    AudioSystem& system = AudioSystem::of(world());
    system.add(*this);
    Voice v;
    v.id = system.newVoiceId();
    v.clip = std::move(c);
    v.position = at;
    v.volumeScale = scale;
    v.loop = loops;
    return v;
}

void AudioSource::play() {
    if (refuseWhenHidden("play") || !clip) return;
    main_ = makeVoice(clip, 0, 1, loop);
    position_ = 0;
}

void AudioSource::stop() {
    main_.reset();
    oneShots_.clear();
    position_ = 0;
}

void AudioSource::pause() {
    if (main_) main_->paused = true;
    for (Voice& v : oneShots_) v.paused = true;
}

void AudioSource::resume() {
    if (main_) main_->paused = false;
    for (Voice& v : oneShots_) v.paused = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (refuseWhenHidden("play a one-shot") || !oneShot) return;
    oneShots_.push_back(makeVoice(std::move(oneShot), 0, std::max(volumeScale, 0.0f), false));
}

void AudioSource::setPosition(double seconds) {
    const double length = clip ? clip->length() : 0.0;
    const double at = std::clamp(seconds, 0.0, length);
    if (main_) {
        // The output restarts the clip at the new place under a new voice.
        const bool paused = main_->paused;
        main_ = makeVoice(main_->clip, at, 1, main_->loop);
        main_->paused = paused;
    } else {
        // With no voice this changes just what position() reports; play() still starts from 0.
        position_ = at;
    }
}

// The pointers lead into main_ and oneShots_, so use them before the next call that starts, stops
// or advances voices.
std::vector<const AudioSource::Voice*> AudioSource::voices() const {
    std::vector<const Voice*> out;
    out.reserve(oneShots_.size() + 1);
    if (main_) out.push_back(&*main_);
    for (const Voice& v : oneShots_) out.push_back(&v);
    return out;
}

// A scale above 1 can lift a quiet source, but the result stays within 1: volume 0.5 with scale
// 1.5 gives 0.75, with scale 3 gives 1.
float AudioSource::voiceVolume(const Voice& v) const {
    const float base = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return std::clamp(base * v.volumeScale, 0.0f, 1.0f);
}

void AudioSource::advance(double seconds) {
    // Field changes since the last pass: another clip ends the old one's voice; the loop flag is followed.
    if (main_ && main_->clip != clip) {
        main_.reset();
        position_ = 0;
    }
    if (main_ && main_->loop != loop) {
        // The output learns the loop flag only when a voice starts, hence a new voice. Carrying
        // over position, pause and freshness keeps the timing unchanged.
        Voice next = makeVoice(main_->clip, main_->position, 1, loop);
        next.paused = main_->paused;
        next.fresh = main_->fresh;
        main_ = std::move(next);
    }
    const double dt = std::max(seconds, 0.0);
    // Returns false once a voice has ended. A fresh voice skips one step, because that time passed
    // before it started.
    auto step = [dt](Voice& v) {
        if (v.paused) return true;
        if (v.fresh) {
            v.fresh = false;
            return true;
        }
        const double length = v.clip->length();
        v.position += dt;
        if (v.position < length) return true;
        if (v.loop && length > 0) {
            // The remainder keeps the overshoot, even over several rounds: a 2 s clip at 1.9 s
            // with a 0.5 s step goes on at 0.4 s.
            v.position = std::fmod(v.position, length);
            return true;
        }
        v.position = length;
        return false;
    };
    if (main_ && !step(*main_)) {
        // Saved before the reset, since position() falls back to position_ once main_ is empty.
        position_ = main_->position;
        main_.reset();
    }
    std::erase_if(oneShots_, [&](Voice& v) { return !step(v); });
}

}  // namespace gg

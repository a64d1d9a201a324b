/*
 * Keeps the playing voices in a map by id and sums them into stereo floats. Each mix call walks
 * the map, reads every unpaused voice through sampleOf, advances its position and drops one-shots
 * that have run out; a second pass then limits and clamps the sum. Positions and the limiter's
 * gain carry over between calls, so consecutive blocks join up. There is no lock here: the caller
 * keeps voice changes and mixing apart.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace gg {

VoiceMixer::VoiceMixer(int frequency, MixSettings settings) : frequency_(frequency), settings_(settings) {
    // At 44100 Hz, 0.2 s is 8820 frames, so the gain rises by 1/8820 per frame. The minimum of one
    // frame keeps the division valid for a release of zero.
    const float frames = std::max(settings.releaseSeconds * static_cast<float>(frequency), 1.0f);
    release_ = 1.0f / frames;  // gain regained per frame, linear
}

void VoiceMixer::startVoice(const VoiceStart& start) {
    // sampleOf takes a remainder by the frame count, so an empty clip must never enter the map.
    if (!start.clip || start.clip->frames() == 0) return;
    Voice v;
    v.clip = start.clip;
    v.samples = start.clip->view();
    // A 22050 Hz clip on a 44100 Hz output advances 0.5 clip frames per output frame.
    v.step = static_cast<double>(start.clip->frequency()) / frequency_;
    v.position = std::max(0.0, start.position * start.clip->frequency());
    v.volume = std::clamp(start.volume, 0.0f, 1.0f);
    v.loop = start.loop;
    // A loop started past its end wraps: frame 23 of a 10-frame clip becomes 3. A one-shot there
    // ends at its next mix.
    if (v.loop) v.position = std::fmod(v.position, static_cast<double>(start.clip->frames()));
    // An id already in use is replaced, so that voice starts over, unpaused.
    voices_[start.id] = v;
}

void VoiceMixer::stopVoice(VoiceId id) {
    voices_.erase(id);
}

void VoiceMixer::setVoiceVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::setVoicePaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

bool VoiceMixer::sampleOf(const Voice& v, float& left, float& right) {
    const AudioClip& clip = *v.clip;
    const size_t frames = clip.frames();
    if (!v.loop && v.position >= static_cast<double>(frames)) return false;
    const size_t i = static_cast<size_t>(v.position) % frames;
    // The last frame blends into the first when looping; a one-shot's last frame blends with
    // itself.
    const size_t j = i + 1 < frames ? i + 1 : (v.loop ? 0 : i);
    const float t = static_cast<float>(v.position - std::floor(v.position));
    const int channels = clip.channels();
    const int last = channels - 1;
    auto at = [&](size_t frame, int channel) {
        // A mono clip has last = 0, so both sides read its one channel.
        return v.samples.at(frame * static_cast<size_t>(channels) +
                            static_cast<size_t>(std::min(channel, last)));
    };
    left = at(i, 0) + (at(j, 0) - at(i, 0)) * t;
    right = at(i, 1) + (at(j, 1) - at(i, 1)) * t;
    return true;
}

void VoiceMixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.paused) {
            ++it;
            continue;
        }
        const float gain = v.volume * settings_.headroom;
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            float l = 0, r = 0;
            if (!sampleOf(v, l, r)) {
                ended = true;
                break;
            }
            out[2 * f] += l * gain;
            out[2 * f + 1] += r * gain;
            v.position += v.step;
            if (v.loop && v.position >= static_cast<double>(v.clip->frames()))
                v.position -= static_cast<double>(v.clip->frames());
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
    const float ceiling = settings_.ceiling;
    for (int f = 0; f < frames; ++f) {
        float& l = out[2 * f];
        float& r = out[2 * f + 1];
        if (settings_.limit) {
            // Instant attack: the gain that brings this frame's peak to the ceiling, if it is lower.
            const float peak = std::max(std::abs(l), std::abs(r));
            // Recovery comes before the test, so the ceiling has the last word. With ceiling 0.89,
            // a peak of 1.78 sets the gain to 0.5. One gain serves both sides, which keeps the
            // stereo balance.
            gain_ = std::min(1.0f, gain_ + release_);
            if (peak * gain_ > ceiling) gain_ = ceiling / peak;
            l *= gain_;
            r *= gain_;
        }
        // This is the only bound when the limiter is off.
        l = std::clamp(l, -1.0f, 1.0f);
        r = std::clamp(r, -1.0f, 1.0f);
    }
}

int64_t CountClipped(const float* samples, size_t count) {
    // A 16-bit device holds -32768..32767: a float at or beyond 32767/32768 lands on the rail.
    constexpr float kRail = 32767.0f / 32768.0f;
    return std::count_if(samples, samples + count, [](float s) { return std::abs(s) >= kRail; });
}

}  // namespace gg

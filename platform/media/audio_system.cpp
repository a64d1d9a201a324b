/*
 * Keeps an output in step with the sources by comparing, once per frame, the voices they hold with
 * sent_, the record of what the output was last told. Sources advance first, then differences go
 * out as start, volume, pause and stop calls keyed by voice id.
 */
#include "platform/media/audio_system.h"

#include "platform/core/world.h"
#include "platform/media/audio_source.h"

namespace gg {

AudioSystem::AudioSystem(World& world) : world_(world) {
    // At the very end of the frame, so every play, stop and volume change of the frame is heard.
    world.addSystem(FramePhase::AfterEndOfFrameWaits, 100,
                    [this] { update(world_.time().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
    if (output_)
        for (auto& [id, sent] : sent_) output_->stopVoice(id);
}

AudioSystem& AudioSystem::of(World& world) {
    return world.service<AudioSystem>();
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    // Forgetting what was sent makes the next pass start the current voices afresh on the new
    // output.
    sent_.clear();
}

void AudioSystem::add(AudioSource& source) {
    if (source.registered_) return;
    source.registered_ = true;
    sources_.emplace_back(&source);
}

void AudioSystem::update(double realStep) {
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (auto& r : sources_) r->advance(realStep);
    // Sources have already advanced, so positions and clip ends work without an output.
    if (!output_) return;
    output_->timePassed(realStep);
    // Marks all as unseen; those still unmarked after the walk over the sources were stopped,
    // replaced or lost their source, and are stopped below.
    for (auto& [id, sent] : sent_) sent.seen = false;
    for (auto& r : sources_)
        for (const AudioSource::Voice* v : r->voices()) {
            const float volume = r->voiceVolume(*v);
            auto it = sent_.find(v->id);
            if (it == sent_.end()) {
                output_->startVoice({v->id, v->clip, v->position, volume, v->loop});
                if (v->paused) output_->setVoicePaused(v->id, true);
                sent_.emplace(v->id, Sent{volume, v->paused, true});
                continue;
            }
            Sent& s = it->second;
            s.seen = true;
            if (s.volume != volume) output_->setVoiceVolume(v->id, s.volume = volume);
            if (s.paused != v->paused) output_->setVoicePaused(v->id, s.paused = v->paused);
        }
    for (auto it = sent_.begin(); it != sent_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        output_->stopVoice(it->first);
        it = sent_.erase(it);
    }
    output_->endFrame();
}

}  // namespace gg

// The audio system of a World and the output backend interface. Once per frame, at the very end, the
// system advances every sound source by the real (unscaled) step and tells the output what plays:
// voices (a clip, a position, a volume, a loop flag) that start, stop, change volume or pause. The
// output is the speaker side (SDL's audio device, or a silent one in platform/audio); the sources are the
// model, so playback reads the same with or without a device.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/media/audio_clip.h"

namespace gg {

class World;
class AudioSource;

using VoiceId = std::uint64_t;

struct VoiceStart {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // seconds into the clip
    float volume = 1;     // 0..1
    bool loop = false;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void startVoice(const VoiceStart& voice) = 0;
    virtual void stopVoice(VoiceId id) = 0;
    virtual void setVoiceVolume(VoiceId id, float volume) = 0;
    virtual void setVoicePaused(VoiceId id, bool paused) = 0;
    // After the frame's changes.
    virtual void endFrame() {}
    // Before the frame's changes: this much real time has passed with the voices as they were. An
    // output that mixes by itself in step with the frames (a capture) mixes it now; a device ignores it.
    virtual void timePassed(double /*seconds*/) {}
};

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    static AudioSystem& of(World& world);

    // The speaker side; none plays nothing. A new output starts every voice that plays now at its
    // current position, at the next pass.
    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* output() const { return output_.get(); }

    // Runs the frame's pass now (the frame runs it by itself; tests and tools may call it).
    void update(double realStep);
    // Voices that the output has been told to play and not to stop.
    size_t voiceCount() const { return sent_.size(); }

private:
    friend class AudioSource;
    void add(AudioSource& source);
    VoiceId newVoiceId() { return nextVoice_++; }

    struct Sent {
        float volume;
        bool paused;
        bool seen;
    };
    World& world_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Ref<AudioSource>> sources_;
    std::map<VoiceId, Sent> sent_;
    VoiceId nextVoice_ = 1;
};

}  // namespace gg

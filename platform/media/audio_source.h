// Sound sources: the playback component on a scene object. One current clip with a volume (0..1), a
// loop flag and a play-when-enabled flag (its clip starts whenever its object becomes shown), a playing
// flag and a position in seconds; one-shots play other clips over it, overlapping each other, without
// changing the clip. Sources advance on real time, so sound ignores the time scale, and they go on
// across scene loads on persistent objects. After a non-looping clip ends the source is not playing
// and its position stays at the clip's length until it is played again; a looping clip wraps.
// A clip started in a frame begins at that frame's audio pass: its position reads 0 at the end of that
// frame and grows by the real step in each frame after it.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_system.h"

namespace gg {

class AudioSource : public Behaviour {
public:
    // Template fields; clips come as {"asset": "Audio/Click"} (a WAV or OGG file).
    std::shared_ptr<AudioClip> clip;  // the current clip; replacing it stops what it played
    float volume = 1;                 // 0..1, taken at once (clamped when used)
    bool loop = false;
    bool playWhenEnabled = true;

    // Plays the clip from 0 (from the start again when it already plays). A source that is not enabled
    // on a shown object, or has no clip, plays nothing (a warning is logged for the former).
    void play();
    // Stops the clip and every one-shot; the position goes back to 0.
    void stop();
    // Holds the clip and the one-shots where they are; resume() goes on from there.
    void pause();
    void resume();
    // Plays `oneShot` once at volume x volumeScale, over the clip and the other one-shots.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    bool isPlaying() const { return main_ && !main_->paused; }
    bool isPaused() const { return main_ && main_->paused; }
    // Seconds into the clip.
    double position() const { return main_ ? main_->position : position_; }
    // Seeks within the clip (clamped to 0..length); a playing clip goes on from there.
    void setPosition(double seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // One sound that the source plays now.
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        bool loop = false;
        bool paused = false;
        bool fresh = true;  // started since the last audio pass
    };
    // The clip's voice (while playing or paused) and the one-shots.
    std::vector<const Voice*> voices() const;
    float voiceVolume(const Voice& v) const;

    // Moves every voice on by `seconds` of real time; the audio system calls it once per frame.
    void advance(double seconds);

    void created() override;
    void switchedOn() override;
    void switchedOff() override;

private:
    Voice makeVoice(std::shared_ptr<const AudioClip> c, double at, float scale, bool loops);
    bool refuseWhenHidden(const char* what) const;

    friend class AudioSystem;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    double position_ = 0;      // while nothing plays: 0, a seek, or the length of a clip that ended
    bool registered_ = false;  // with the World's audio system
};

}  // namespace gg

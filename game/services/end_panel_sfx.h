// EndPanelSfx: the win or loss sound of the end-of-run panel, played through AudioManager.PlaySFX each
// time the panel is shown. The panel is the same after a win and a loss, so the outcome is read from
// the runners' animation controllers: a shown one whose "isDead" flag is set means a loss, anything
// else a win. Without an AudioManager it stays quiet. While the jingle plays the music is ducked,
// and it comes back once the jingle is over (to what the sound switch says by then).
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class EndPanelSfx : public Behaviour {
public:
    int winClip = 0;
    int loseClip = 0;
    float duckVolume = 0.25f;  // the music's volume under the jingle
    float duckRelease = 0.4f;  // seconds for the music to come back after it

    void switchedOn() override;
    void everyFrame() override;
    void switchedOff() override;

    bool ducking() const { return duckLeft_ > -duckRelease; }

private:
    void setMusicVolume(float scale);
    float duckLeft_ = -1e9f;  // seconds of jingle left; below 0 the music comes back
};

// True when a shown animation controller with an "isDead" flag has it set: the run just ended in a
// loss. The end panel's sound and title both ask it.
bool RunWasLost(World& world);

}  // namespace gg

// SfxOnShow: plays one effect clip through AudioManager.PlaySFX each time its object is shown, so the
// effect templates (fruit, mushroom, mud splash, upgrade) sound when they are spawned, and the sound
// switch silences them. Without an AudioManager (a level played on its own) it stays quiet.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class SfxOnShow : public Behaviour {
public:
    int clipIndex = 0;  // index into the effect player's clip list
    // Above 0: each show within streakSeconds of the last such show plays this much higher (a
    // semitone is 0.0595), up to streakCap steps, so a run of fruit climbs a scale.
    float pitchStep = 0;
    int streakCap = 8;
    float streakSeconds = 1.5f;
    bool breaksStreak = false;  // a hazard's sound: the next pickup starts the climb again

    void switchedOn() override;

    // For tests and tools: no streak.
    static void ResetStatics() {
        streak_ = 0;
        lastShow_ = -1e9;
    }

private:
    static inline int streak_ = 0;
    static inline double lastShow_ = -1e9;  // game time of the last rising show
};

}  // namespace gg

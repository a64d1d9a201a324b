/*
 * Plays a clip whenever its object is switched on, raising the pitch along a streak that all
 * instances share through static fields.
 */
#include "game/services/sfx_on_show.h"

#include <algorithm>
#include <cmath>

#include "game/services/audio_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg {

void SfxOnShow::switchedOn() {
    const double now = world().time().time;
    float pitch = 1.0f;
    if (breaksStreak) {
        streak_ = 0;
        lastShow_ = -1e9;
    }
    if (pitchStep > 0) {
        // The first show after a reset lies far outside the window and gets step 0. With pitchStep
        // 0.0595, the third in a run has streak 2 and pitch about 1.12.
        streak_ = now - lastShow_ <= streakSeconds ? std::min(streak_ + 1, streakCap) : 0;
        lastShow_ = now;
        pitch = std::pow(1.0f + pitchStep, static_cast<float>(streak_));
    }
    if (AudioManager::Instance) AudioManager::PlaySFX(clipIndex, pitch);
}

GG_REGISTER(SfxOnShow, Behaviour, "SfxOnShow") {
    t.field("clipIndex", &SfxOnShow::clipIndex)
        .field("pitchStep", &SfxOnShow::pitchStep)
        .field("streakCap", &SfxOnShow::streakCap)
        .field("streakSeconds", &SfxOnShow::streakSeconds)
        .field("breaksStreak", &SfxOnShow::breaksStreak);
}

}  // namespace gg

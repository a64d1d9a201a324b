/*
 * Plays a win or loss clip when the behaviour is switched on and lowers the music for the clip's
 * length. One countdown, duckLeft_, holds the state: positive while the clip runs, from 0 down to
 * -duckRelease while the music climbs back, far below that when idle. Switching off midway
 * restores the music at once.
 */
#include "game/services/end_panel_sfx.h"

#include <algorithm>

#include "game/services/audio_manager.h"
#include "game/services/bgm_manager.h"
#include "game/services/sfx_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

bool RunWasLost(World& world) {
    for (Animator* a : world.findComponents<Animator>(false)) {
        // Asking only controllers that have the flag keeps other models' logs free of warnings.
        const AnimatorState* s = a->state();
        if (s && s->controller().parameterIndex("isDead") >= 0 && a->getBool("isDead")) return true;
    }
    return false;
}

void EndPanelSfx::switchedOn() {
    if (!AudioManager::Instance) return;
    const int clip = RunWasLost(world()) ? loseClip : winClip;
    AudioManager::PlaySFX(clip);
    SFXManager* sfx = SFXManager::Instance.get();
    // An index outside the list or an empty slot gives no length to count down, so the music is
    // left alone.
    if (sfx && clip >= 0 && static_cast<size_t>(clip) < sfx->clip_list.size() && sfx->clip_list[clip]) {
        duckLeft_ = static_cast<float>(sfx->clip_list[clip]->length());
        setMusicVolume(duckVolume);
    }
}

// On real time: the jingle plays on real time too.
void EndPanelSfx::everyFrame() {
    if (!ducking()) return;
    duckLeft_ -= world().time().unscaledDeltaTime;
    if (duckLeft_ > 0) return;
    // With the defaults, duckLeft_ = -0.1 gives back = 0.1 / 0.4 = 0.25 and a volume of 0.25 +
    // 0.75 * 0.25 = 0.4375.
    const float back = std::min(1.0f, -duckLeft_ / duckRelease);
    setMusicVolume(duckVolume + (1.0f - duckVolume) * back);
    if (back >= 1.0f) duckLeft_ = -1e9f;
}

void EndPanelSfx::switchedOff() {
    if (!ducking()) return;
    duckLeft_ = -1e9f;
    setMusicVolume(1.0f);
}

void EndPanelSfx::setMusicVolume(float scale) {
    if (BGMManager* bgm = BGMManager::Instance.get())
        bgm->source().volume = AudioManager::SoundOn() ? scale : 0.0f;
}

GG_REGISTER(EndPanelSfx, Behaviour, "EndPanelSfx") {
    t.field("winClip", &EndPanelSfx::winClip).field("loseClip", &EndPanelSfx::loseClip);
}

}  // namespace gg

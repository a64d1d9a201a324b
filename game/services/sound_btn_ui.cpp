/*
 * Runs the sound button in two steps: creation hooks up the click, and the step before the first
 * frame subscribes the picture to AudioManager's switch. A click touches only the switch; the
 * picture changes when the switch reports back through UpdateInfo. Both scene references are
 * resolved at the moment of use, so a missing one throws there.
 */
#include "game/services/sound_btn_ui.h"

#include <string>

#include "game/framework/game_namespace.h"
#include "game/services/audio_manager.h"
#include "game/services/service_error.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

namespace {
template <class T>
T& need(const Ref<T>& ref, const SoundBtnUI& owner, const char* field) {
    if (T* t = ref.get()) return *t;
    throw ServiceError("SoundBtnUI on '" + owner.object().path() + "': " + field +
                       " is not set or no longer exists");
}
}  // namespace

void SoundBtnUI::created() {
    need(btn, *this, "btn").onClick.add(this, &SoundBtnUI::OnClick);
    firstload = true;
}

void SoundBtnUI::beforeFirstFrame() {
    // The flag is set at creation and cleared here, so a repeated call cannot bind the handler
    // twice.
    if (!firstload) return;
    firstload = false;
    // Handlers stay bound for the game; this one is skipped once the button is destroyed.
    AudioManager::BindEvent(this, &SoundBtnUI::UpdateInfo);
}

void SoundBtnUI::OnClick() {
    // Flip first: the effect must be played under the new state.
    AudioManager::Switch();
    AudioManager::PlaySFX(0);
}

void SoundBtnUI::UpdateInfo(bool isSoundOn) {
    need(btnImg, *this, "btnImg").setSprite(isSoundOn ? soundOnSprite : soundOffSprite);
}

GG_REGISTER(SoundBtnUI, Behaviour, "SoundBtnUI") {
    t.field("btn", &SoundBtnUI::btn)
        .field("btnImg", &SoundBtnUI::btnImg)
        .field("soundOnSprite", &SoundBtnUI::soundOnSprite)
        .field("soundOffSprite", &SoundBtnUI::soundOffSprite)
        .method("OnClick", &SoundBtnUI::OnClick)
        .method("UpdateInfo", &SoundBtnUI::UpdateInfo);
}

}  // namespace gallop

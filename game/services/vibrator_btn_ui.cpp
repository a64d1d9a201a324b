/*
 * Runs the vibration button: creation binds the click, and the step before the first frame binds
 * the picture to VibratorManager's switch. That binding raises the current state at once, so
 * UpdateInfo sets the right picture before anything is clicked. Later clicks reach the picture the
 * same way, through the switch's event.
 */
#include "game/services/vibrator_btn_ui.h"

#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "game/services/haptic_types.h"
#include "game/services/vibrator_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

namespace {
template <class T>
T& need(const Ref<T>& ref, const VibratorBtnUI& owner, const char* field) {
    // An empty reference becomes an error naming the object's path and the field, rather than a
    // null access.
    if (T* t = ref.get()) return *t;
    throw std::runtime_error("'" + owner.object().path() + "': VibratorBtnUI." + field +
                             " is not set or no longer exists");
}
}  // namespace

void VibratorBtnUI::created() {
    if (VibratorManager::IsiPadOriPod()) {
        // Returning here leaves the click unbound and firstload untouched, so a hidden button does
        // not need its btn reference to be set.
        object().setActive(false);
        return;
    }
    need(btn, *this, "btn").onClick.add(this, &VibratorBtnUI::OnClick);
    firstload = true;
}

void VibratorBtnUI::beforeFirstFrame() {
    // Clearing the flag keeps the handler from being added twice.
    if (!firstload) return;
    firstload = false;
    // The switch's handlers are never removed; this one is skipped once the button is destroyed.
    VibratorManager::BindEvent(this, &VibratorBtnUI::UpdateInfo);
}

void VibratorBtnUI::OnClick() {
    // Flip first, because Trigger checks the switch: turning vibration on is felt at once, turning
    // it off is not.
    VibratorManager::Switch();
    VibratorManager::Trigger(static_cast<int>(HapticTypes::LightImpact));
}

void VibratorBtnUI::UpdateInfo(bool isVibratorEnable) {
    need(btnImg, *this, "btnImg").setSprite(isVibratorEnable ? vibratorOnSprite : vibratorOffSprite);
}

GG_REGISTER(VibratorBtnUI, Behaviour, "VibratorBtnUI") {
    t.field("btn", &VibratorBtnUI::btn)
        .field("btnImg", &VibratorBtnUI::btnImg)
        .field("vibratorOnSprite", &VibratorBtnUI::vibratorOnSprite)
        .field("vibratorOffSprite", &VibratorBtnUI::vibratorOffSprite)
        .field("firstload", &VibratorBtnUI::firstload)
        .method("OnClick", &VibratorBtnUI::OnClick)
        .method("UpdateInfo", &VibratorBtnUI::UpdateInfo);
}

}  // namespace gallop

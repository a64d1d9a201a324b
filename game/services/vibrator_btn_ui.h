// VibratorBtnUI: the vibration switch button. A click flips the switch and plays a light impact (which
// only logs when the click turned vibration off); the button's picture follows the switch. Hidden on
// iPads and iPods.
#pragma once
#include <memory>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace gallop {

class VibratorBtnUI : public Behaviour {
public:
    Ref<UiButton> btn;
    Ref<UiImage> btnImg;
    std::shared_ptr<const Sprite> vibratorOnSprite;
    std::shared_ptr<const Sprite> vibratorOffSprite;
    bool firstload = false;

    void created() override;
    void beforeFirstFrame() override;

    void OnClick();
    void UpdateInfo(bool isVibratorEnable);
};

}  // namespace gallop

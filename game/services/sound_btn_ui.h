// SoundBtnUI: the sound switch button. A click flips the switch and plays the click effect (heard only
// when the click turned sound on); the button's picture follows the switch through OnSwitch.
#pragma once
#include <memory>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace gallop {

class SoundBtnUI : public Behaviour {
public:
    Ref<UiButton> btn;
    Ref<UiImage> btnImg;
    std::shared_ptr<const Sprite> soundOnSprite;
    std::shared_ptr<const Sprite> soundOffSprite;
    bool firstload = false;

    // Binds the click; the switch is bound before the first frame, which shows the current state.
    void created() override;
    void beforeFirstFrame() override;

    void OnClick();
    void UpdateInfo(bool isSoundOn);
};

}  // namespace gallop

/*
 * Supplies a SoundBtnUI on the same object with drawn speaker pictures for its on and off states,
 * throwing when there is no such component.
 */
#include "game/services/sound_btn_art.h"

#include "game/services/icon_art.h"
#include "game/services/service_error.h"
#include "game/services/sound_btn_ui.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg {

std::shared_ptr<const Sprite> SoundBtnArt::DrawSpeaker(bool on, int size) {
    return IconArt::Draw(on ? Icon::SpeakerOn : Icon::SpeakerOff, size);
}

void SoundBtnArt::created() {
    SoundBtnUI* button = getComponent<SoundBtnUI>();
    if (!button)
        throw ServiceError("SoundBtnArt on '" + object().path() + "': no SoundBtnUI on the same object");
    // Only an empty slot is filled, so a sprite assigned beforehand is kept and its picture is not
    // drawn.
    if (!button->soundOnSprite) button->soundOnSprite = DrawSpeaker(true, pictureSize);
    if (!button->soundOffSprite) button->soundOffSprite = DrawSpeaker(false, pictureSize);
}

GG_REGISTER(SoundBtnArt, Behaviour, "SoundBtnArt") {
    t.field("pictureSize", &SoundBtnArt::pictureSize);
}

}  // namespace gg

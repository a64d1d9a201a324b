#include "game/services/sound_btn_art.h"

#include "game/framework/game_namespace.h"
#include "game/services/picture_painter.h"
#include "game/services/service_error.h"
#include "game/services/sound_btn_ui.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

std::shared_ptr<const Sprite> SoundBtnArt::DrawSpeaker(bool on, int size) {
    const Color ink{0.36f, 0.27f, 0.55f, 1};
    PicturePainter p(size);
    p.circle({0.5f, 0.5f}, 0.48f, {1.0f, 0.93f, 0.97f, 1});
    p.rect({0.18f, 0.4f}, {0.32f, 0.6f}, ink);
    p.polygon({{0.3f, 0.4f}, {0.3f, 0.6f}, {0.5f, 0.76f}, {0.5f, 0.24f}}, ink);
    if (on) {
        p.arc({0.5f, 0.5f}, 0.17f, 0.12f, 0, 55, ink).arc({0.5f, 0.5f}, 0.17f, 0.12f, 305, 360, ink);
        p.arc({0.5f, 0.5f}, 0.29f, 0.24f, 0, 50, ink).arc({0.5f, 0.5f}, 0.29f, 0.24f, 310, 360, ink);
    } else {
        const Color red{0.9f, 0.25f, 0.35f, 1};
        p.line({0.6f, 0.38f}, {0.82f, 0.62f}, 0.07f, red).line({0.6f, 0.62f}, {0.82f, 0.38f}, 0.07f, red);
    }
    return p.sprite();
}

void SoundBtnArt::created() {
    SoundBtnUI* button = getComponent<SoundBtnUI>();
    if (!button)
        throw ServiceError("SoundBtnArt on '" + object().path() + "': no SoundBtnUI on the same object");
    if (!button->soundOnSprite) button->soundOnSprite = DrawSpeaker(true, pictureSize);
    if (!button->soundOffSprite) button->soundOffSprite = DrawSpeaker(false, pictureSize);
}

GG_REGISTER(SoundBtnArt, Behaviour, "SoundBtnArt") {
    t.field("pictureSize", &SoundBtnArt::pictureSize);
}

}  // namespace gallop

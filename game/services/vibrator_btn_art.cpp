/*
 * Paints the phone picture in its on and off forms and hands both to the vibration button beside
 * it. Game code gets them as sprites through ArtCache, while PaintPhone runs the same painting
 * function directly. Creation fills only the empty sprite slots, and the button reads them later,
 * when its UpdateInfo runs.
 */
#include "game/services/vibrator_btn_art.h"

#include <cstdint>

#include "game/framework/game_namespace.h"
#include "game/services/art_cache.h"
#include "game/services/picture_painter.h"
#include "game/services/service_error.h"
#include "game/services/vibrator_btn_ui.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

namespace {
// Coordinates are fractions of the picture, so one drawing serves every size. Shapes go from back
// to front: disc, phone body, then the screen in the disc's colour.
void paintPhone(PicturePainter& p, std::uint32_t on) {
    const Color ink{0.36f, 0.27f, 0.55f, 1};
    const Color screen{1.0f, 0.93f, 0.97f, 1};
    p.circle({0.5f, 0.5f}, 0.48f, screen);
    p.rect({0.38f, 0.24f}, {0.62f, 0.76f}, ink);
    p.rect({0.42f, 0.32f}, {0.58f, 0.66f}, screen);
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            // The left mark (side -1) runs between x 0.3 and 0.23, the right one between 0.7 and
            // 0.77, both clear of the body's edges at 0.38 and 0.62.
            const float x = 0.5f + side * 0.2f, x2 = 0.5f + side * 0.27f;
            p.line({x, 0.36f}, {x2, 0.44f}, 0.045f, ink).line({x2, 0.44f}, {x, 0.52f}, 0.045f, ink);
            p.line({x, 0.52f}, {x2, 0.6f}, 0.045f, ink);
        }
    } else {
        const Color red{0.9f, 0.25f, 0.35f, 1};
        p.line({0.26f, 0.26f}, {0.74f, 0.74f}, 0.07f, red);
    }
}
}  // namespace

std::shared_ptr<const Sprite> VibratorBtnArt::DrawPhone(bool on, int size) {
    // The on/off number is part of the key, which keeps the two pictures apart in the cache.
    return ArtCache::Get({"Phone", on ? 1u : 0u, size}, paintPhone);
}

std::shared_ptr<Texture> VibratorBtnArt::PaintPhone(bool on, int size) {
    PicturePainter painter(size);
    paintPhone(painter, on ? 1u : 0u);
    return painter.take();
}

void VibratorBtnArt::created() {
    VibratorBtnUI* button = getComponent<VibratorBtnUI>();
    if (!button)
        throw ServiceError("VibratorBtnArt on '" + object().path() +
                           "': no VibratorBtnUI on the same object");
    if (!button->vibratorOnSprite) button->vibratorOnSprite = DrawPhone(true, pictureSize);
    if (!button->vibratorOffSprite) button->vibratorOffSprite = DrawPhone(false, pictureSize);
}

GG_REGISTER(VibratorBtnArt, Behaviour, "VibratorBtnArt") {
    t.field("pictureSize", &VibratorBtnArt::pictureSize);
}

}  // namespace gallop

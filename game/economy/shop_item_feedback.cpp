/*
 * Answers a tap with short tweens and sounds that clean up after themselves: the shake ends
 * upright and each burst star destroys itself. Sounds are skipped when no audio manager exists.
 */
#include "game/economy/shop_item_feedback.h"

#include <cmath>

#include "game/services/audio_manager.h"
#include "game/services/icon_art.h"
#include "game/ui/string_caption.h"
#include "game/ui/toast.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/tween/scene_tweens.h"
#include "platform/tween/sequence.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace gg::Zub {

namespace {
void playSfx(int index) {
    if (AudioManager::Instance.get()) AudioManager::PlaySFX(index);
}
}  // namespace

void RefuseTap(SceneObject& view) {
    // A second tap can arrive mid-shake; stopping the old tweens and standing the view upright
    // makes the new shake start from zero instead of the current tilt.
    killTweens(view);
    view.setRotation(quat(1, 0, 0, 0));
    const auto turn = [&](float z, float d) {
        return tweenRotateTo(view, vec3(0, 0, z), d).ease(Ease::Linear);
    };
    Sequence seq;
    seq.append(turn(-6, 0.04f)).append(turn(6, 0.08f)).append(turn(-4, 0.07f)).append(turn(0, 0.05f));
    play(std::move(seq.unscaled()));
    playSfx(kRefusedSfx);
}

void CelebratePurchase(SceneObject& view) {
    playSfx(kPurchaseSfx);
    World& w = view.world();
    // Over the whole screen: the view's own parent lays out its children as grid cells.
    Canvas* canvas = view.getComponentInParent<Canvas>();
    SceneObject* parent = canvas ? &canvas->object() : &view;
    const vec3 centre = view.position();
    for (int i = 0; i < kBurstStars; ++i) {
        SceneObject& star = w.createObject("BurstStar", parent);
        UiRect& r = star.addComponent<UiRect>();
        r.sizeDelta = vec2(56);
        UiImage& img = star.addComponent<UiImage>();
        img.raycastTarget = false;
        img.setSprite(IconArt::Draw(Icon::StarFilled, 64));
        star.setPosition(centre);
        // Eight stars stand 45 degrees apart; star 2, at 90 degrees, flies 170 units straight up.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kBurstStars;
        const vec3 to = centre + vec3(std::cos(a), std::sin(a), 0) * 170.0f;
        // The star can go away with its parent before the sequence ends, so the callback holds a
        // Ref and checks it before destroying.
        Ref<SceneObject> self(&star);
        Sequence seq;
        // The shrink starts at 0.2 and lasts 0.25, so it ends with the move at 0.45.
        seq.append(tweenPosition(star, to, 0.45f).ease(Ease::OutQuad))
            .insert(0.2f, tweenScale(star, vec3(0.2f), 0.25f))
            .unscaled()
            .onComplete([self] {
                if (self) self->world().destroy(*self);
            });
        play(std::move(seq));
    }
}

void SayNoVideoService(SceneObject& view) {
    ShowToast(view, StringCaption::Caption(313, "No video service", "{0}"));
    playSfx(kRefusedSfx);
}

}  // namespace gg::Zub

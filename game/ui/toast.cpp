/*
 * Builds a badge and its label as new objects under the nearest canvas above the caller's object,
 * then leaves their removal to a tween sequence. The sequence waits, lowers the group's alpha to 0
 * and, on completion, destroys the toast. Its callbacks hold Ref handles, so if the toast is
 * destroyed earlier, for instance through the returned reference, they find nothing and do
 * nothing.
 */
#include "game/ui/toast.h"

#include <stdexcept>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/tween/scene_tweens.h"
#include "platform/tween/sequence.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace gg {

SceneObject& ShowToast(SceneObject& anyInCanvas, const std::string& text, float seconds) {
    Canvas* canvas = anyInCanvas.getComponentInParent<Canvas>();
    if (!canvas) throw std::runtime_error("ShowToast from '" + anyInCanvas.path() + "': no canvas above");
    World& w = anyInCanvas.world();
    SceneObject& toast = w.createObject("Toast", &canvas->object());
    UiRect& r = toast.addComponent<UiRect>();
    // Both anchors sit on one point, so sizeDelta is the badge's whole size. The corner radius of
    // 60 is half its height of 120, which makes the ends half circles.
    r.anchorMin = r.anchorMax = vec2(0.5f, 0.18f);
    r.pivot = vec2(0.5f);
    r.sizeDelta = vec2(720, 120);
    UiImage& back = toast.addComponent<UiImage>();
    back.color = Color{0.23f, 0.15f, 0.3f, 0.9f};
    back.shape = UiShapeKind::RoundedRect;
    back.cornerRadius = 60;
    back.shadowSize = 10;
    back.raycastTarget = false;
    UiGroup& group = toast.addComponent<UiGroup>();
    group.blocksHits = false;
    SceneObject& label = w.createObject("Label", &toast);
    UiRect& lr = label.addComponent<UiRect>();
    lr.anchorMin = vec2(0);
    lr.anchorMax = vec2(1);
    lr.sizeDelta = vec2(0);
    UiText& t = label.addComponent<UiText>();
    t.setText(text);
    t.fontSize = 44;
    t.color = Color::white();
    t.alignment = TextAlign::MiddleCenter;
    t.raycastTarget = false;
    Ref<SceneObject> self(&toast);
    Ref<UiGroup> fade(&group);
    // The default 1.6 seconds split into 1.12 at full strength and 0.48 of fading.
    const float hold = seconds * 0.7f;
    Sequence seq;
    seq.appendInterval(hold)
        .append(Tween::ofFloat(
            TweenTarget::of(toast), [fade] { return fade ? fade->alpha : 0.0f; },
            [fade](float a) {
                if (fade) fade->alpha = a;
            },
            0.0f, seconds - hold))
        .unscaled()
        .onComplete([self] {
            if (self) self->world().destroy(*self);
        });
    play(std::move(seq));
    return toast;
}

}  // namespace gg

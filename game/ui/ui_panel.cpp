/*
 * Caches a panel's images, labels and group at creation and uses these handles for showing, hiding
 * and bulk changes. Show and Hide set the flag and then call the virtual LShow and LHide, where a
 * derived panel can change the presentation. The bulk operations walk both lists, skipping
 * destroyed elements and those with the excluded name. The timed ones start a separate tween per
 * element and pass the callback to scheduleCompletion. Elements added to the subtree later are not
 * picked up by these methods.
 */
#include "game/ui/ui_panel.h"

#include "game/framework/array_extend.h"
#include "game/framework/delay_extend.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

GG_REGISTER(UIPanel, LBehaviour, "UIPanel") {}

namespace {
// The name is that of the element's object, so all images and labels sharing it are skipped.
// Without a value nothing is left out.
bool leftOut(const Component& element, const std::optional<std::string>& except) {
    return except && element.object().name() == *except;
}

template <class T>
std::vector<Ref<T>> refs(const std::vector<T*>& found) {
    return std::vector<Ref<T>>(found.begin(), found.end());
}

// Alpha is one of the four tweened components, so a target with alpha 0 also fades the element
// out. Both callbacks go through a Ref because the graphic may be destroyed while the tween runs.
Tween colorTween(UiGraphic& g, const Color& color, float timer) {
    Ref<UiGraphic> ref(&g);
    return Tween::ofVec4(
        TweenTarget::of(g), [ref] { return ref ? ref->color.toVec4() : vec4(0.0f); },
        [ref](const vec4& v) {
            if (ref) ref->setColor(Color::fromVec4(v));
        },
        color.toVec4(), timer);
}
}  // namespace

void UIPanel::created() {
    imagelist = refs(ArrayExtend::ChangeToList(object().getComponentsInChildren<UiImage>(true)));
    PanelCanvasGroup(getComponent<UiGroup>());
    textlist = refs(ArrayExtend::ChangeToList(object().getComponentsInChildren<UiText>(true)));
    // Adapt is virtual, so a derived override already runs here, with both lists and the group in
    // place.
    Adapt();
}

void UIPanel::Show() {
    ShowIng = true;
    LShow();
}

void UIPanel::Hide() {
    ShowIng = false;
    LHide();
}

void UIPanel::LShow() {
    // A panel that was never shown runs its creation step here, so its group control is known below.
    object().setActive(true);
    if (UiGroup* g = PanelCanvasGroup()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksHits = true;
    }
}

void UIPanel::LHide() {
    if (UiGroup* g = PanelCanvasGroup()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksHits = false;
    }
    // The group keeps alpha 0 while hidden, so activating the object directly instead of through
    // Show leaves such a panel invisible.
    object().setActive(false);
}

void UIPanel::Adapt() {
    rect = Ref<UiRect>(getComponent<UiRect>());
}

void UIPanel::UIToScaleTween(const vec3& scale, float timer, const std::optional<std::string>& except,
                             std::function<void()> complete) {
    // Each element gets the same local scale, whatever its depth. An image inside another listed
    // image therefore ends up with the product: 0.5 within 0.5 appears at 0.25.
    for (const Ref<UiImage>& img : imagelist)
        if (img && !leftOut(*img, except)) play(tweenScale(img->object(), scale, timer).unscaled());
    for (const Ref<UiText>& txt : textlist)
        if (txt && !leftOut(*txt, except)) play(tweenScale(txt->object(), scale, timer).unscaled());
    scheduleCompletion(timer, std::move(complete));
}

void UIPanel::UIToScale(const vec3& scale, const std::optional<std::string>& except) {
    for (const Ref<UiImage>& img : imagelist)
        if (img && !leftOut(*img, except)) img->object().setLocalScale(scale);
    for (const Ref<UiText>& txt : textlist)
        if (txt && !leftOut(*txt, except)) txt->object().setLocalScale(scale);
}

void UIPanel::UIToColorTween(const Color& color, float timer, const std::optional<std::string>& except,
                             std::function<void()> complete) {
    for (const Ref<UiImage>& img : imagelist)
        if (img && !leftOut(*img, except)) play(colorTween(*img, color, timer).unscaled());
    for (const Ref<UiText>& txt : textlist)
        if (txt && !leftOut(*txt, except)) play(colorTween(*txt, color, timer).unscaled());
    scheduleCompletion(timer, std::move(complete));
}

void UIPanel::UIToColor(const Color& color, const std::optional<std::string>& except) {
    for (const Ref<UiImage>& img : imagelist)
        if (img && !leftOut(*img, except)) img->setColor(color);
    for (const Ref<UiText>& txt : textlist)
        if (txt && !leftOut(*txt, except)) txt->setColor(color);
}

// The two clocks part when game time is scaled: at half speed a timer of 1 ends the tweens after 1
// real second but runs `complete` after 2. An empty callback is scheduled as well, so with a
// positive timer it still replaces one left pending by an earlier operation.
void UIPanel::scheduleCompletion(float timer, std::function<void()> complete) {
    // Counted on game time by the object's DelayEventHandler, while the tweens run unscaled.
    DelayExtend::Delay(this, timer, [complete = std::move(complete)] {
        if (complete) complete();
    });
}

}  // namespace gallop

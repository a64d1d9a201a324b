// UIPanel: the base of the framework's screen panels under the UI root "[UI]". Showing and hiding
// change the active flag, the group alpha and the input switches together; four bulk operations scale
// or recolour every image and text label of the panel at once or as unscaled tweens, leaving out the
// elements of one name.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/framework/l_behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace gallop {

class UIPanel : public LBehaviour {
public:
    // Collected once, at creation: every image and text label of the subtree (hidden ones too), the
    // panel's own object first.
    std::vector<Ref<UiImage>> imagelist;
    std::vector<Ref<UiText>> textlist;
    Ref<UiRect> rect;
    bool ShowIng = false;

    // The group control on the panel's own object (none when it has none, or before creation).
    UiGroup* PanelCanvasGroup() const { return _panelCanvasGroup.get(); }
    void PanelCanvasGroup(UiGroup* group) { _panelCanvasGroup = Ref<UiGroup>(group); }

    // The creation step: imagelist, the group control, textlist, then Adapt. Derived panels call it first.
    void created() override;

    void Show();
    void Hide();
    // Activates the object, then alpha 1 and input on.
    virtual void LShow();
    // Alpha 0 and input off, then deactivates the object.
    virtual void LHide();
    virtual void Adapt();

    // Tweens (on unscaled time, OutQuad) the local scale of every listed element not named `except` to
    // `scale`, images first; `complete` runs `timer` seconds of game time later through the object's
    // single delay (so a later timed operation replaces it, and none runs for a timer of 0 or less).
    void UIToScaleTween(const vec3& scale, float timer, const std::optional<std::string>& except,
                        std::function<void()> complete);
    void UIToScale(const vec3& scale, const std::optional<std::string>& except);
    void UIToColorTween(const Color& color, float timer, const std::optional<std::string>& except,
                        std::function<void()> complete);
    void UIToColor(const Color& color, const std::optional<std::string>& except);

private:
    Ref<UiGroup> _panelCanvasGroup;
    void scheduleCompletion(float timer, std::function<void()> complete);
};

}  // namespace gallop

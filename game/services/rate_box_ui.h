// RateBoxUI: the rate prompt box: title and message, a row of stars, and the rate, later and opt-out
// buttons. The rate button takes clicks only once a star is chosen; the box appears and leaves by its
// animation controller's "Show" and "Hide" triggers, and the hide animation ends it with "Die".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace gallop {

class RateBoxUI : public Behaviour {
public:
    Ref<UiRect> rectTrans;
    Ref<Animator> showAnimator;
    Ref<UiText> titleText;
    Ref<UiText> messageText;
    Ref<SceneObject> optOutButton;
    Ref<UiText> optOutText;
    Ref<SceneObject> laterButton;
    Ref<UiText> laterText;
    Ref<UiButton> rateButton;
    Ref<UiText> rateText;
    std::vector<Ref<UiImage>> stars;
    Color emptyColor{1, 1, 1, 0.35f};
    Color filledColor{1, 0.84f, 0.25f, 1};
    int32_t rating = 0;

    // Fills the captions, hides the buttons without one, and stretches the box over its parent.
    RateBoxUI& SetUIText(const std::string& title, const std::string& message, const std::string& optOut,
                         const std::string& later, const std::string& rate);
    // A star was pressed: keeps the rating, lets the rate button take clicks for 1 or more, and tints
    // the first `_rating` stars filled and the others empty.
    void Stars(int32_t _rating);
    void Rate();
    void Later();
    void OptOut();
    void Show();
    void Die();

private:
    void trigger(const char* name);
};

}  // namespace gallop

/*
 * Runs one prompt box, from filling its captions to destroying its object. SetUIText prepares the
 * box with the rate button off, Stars then stores the rating and unlocks that button, and Rate
 * passes the stored value to RateManager. Rate, Later and OptOut only set the "Hide" trigger, and
 * the object lives on until Die is called. Scene references are resolved at each use, so an unset
 * one throws at the step that needs it.
 */
#include "game/services/rate_box_ui.h"

#include "game/framework/game_namespace.h"
#include "game/services/rate_manager.h"
#include "game/services/service_error.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

namespace {
// Resolves a scene reference or throws; `field` serves only to name the reference in the message.
template <class T>
T& need(const Ref<T>& ref, const RateBoxUI& box, const char* field) {
    if (T* t = ref.get()) return *t;
    throw ServiceError("RateBoxUI on '" + box.object().path() + "': " + field +
                       " is not set or no longer exists");
}
}  // namespace

RateBoxUI& RateBoxUI::SetUIText(const std::string& title, const std::string& message,
                                const std::string& optOut, const std::string& later,
                                const std::string& rate) {
    need(titleText, *this, "titleText").setText(title);
    need(messageText, *this, "messageText").setText(message);
    need(optOutText, *this, "optOutText").setText(optOut);
    need(laterText, *this, "laterText").setText(later);
    need(rateText, *this, "rateText").setText(rate);
    need(rateButton, *this, "rateButton").interactable = false;
    // This hides the button only: its caption was written above, so optOutText must be set even
    // when the text is empty.
    if (optOut.empty()) need(optOutButton, *this, "optOutButton").setActive(false);
    if (later.empty()) need(laterButton, *this, "laterButton").setActive(false);
    UiRect& r = need(rectTrans, *this, "rectTrans");
    r.setAnchoredPosition({0, 0});
    r.setOffsetMin({0, 0});
    r.setOffsetMax({0, 0});
    SceneObject& self = r.object();
    if (self.childCount() > 0) {
        // The first child takes over the root's scale, so this must run before the root is reset
        // below. A root at 0.8 leaves the content at 0.8, while one at 1.5 is cut back to 1.
        SceneObject* content = self.child(0);
        content->setLocalScale(r.localScale());
        if (content->localScale().x > 1) content->setLocalScale({1, 1, 0});
    }
    r.setLocalScale({1, 1, 0});
    return *this;
}

void RateBoxUI::Stars(int32_t _rating) {
    rating = _rating;
    need(rateButton, *this, "rateButton").interactable = _rating > 0;
    // Both sides are compared as signed 64-bit values, so a negative rating leaves the stars empty
    // instead of wrapping to a huge count. A rating of 3 fills indices 0, 1 and 2; unset entries
    // are skipped.
    for (size_t i = 0; i < stars.size(); ++i)
        if (UiImage* star = stars[i].get())
            star->setColor(static_cast<int64_t>(i) < static_cast<int64_t>(rating) ? filledColor : emptyColor);
}

void RateBoxUI::trigger(const char* name) {
    need(showAnimator, *this, "showAnimator").setTrigger(name);
}

// The box is told to leave first, so it still hides if RateManager throws over a bad store
// address.
void RateBoxUI::Rate() {
    trigger("Hide");
    RateManager::Rate(rating);
}

void RateBoxUI::Later() {
    trigger("Hide");
}

void RateBoxUI::OptOut() {
    trigger("Hide");
}

void RateBoxUI::Show() {
    trigger("Show");
}

void RateBoxUI::Die() {
    world().destroy(object());
}

GG_REGISTER(RateBoxUI, Behaviour, "RateBoxUI") {
    t.field("rectTrans", &RateBoxUI::rectTrans)
        .field("showAnimator", &RateBoxUI::showAnimator)
        .field("titleText", &RateBoxUI::titleText)
        .field("messageText", &RateBoxUI::messageText)
        .field("optOutButton", &RateBoxUI::optOutButton)
        .field("optOutText", &RateBoxUI::optOutText)
        .field("laterButton", &RateBoxUI::laterButton)
        .field("laterText", &RateBoxUI::laterText)
        .field("rateButton", &RateBoxUI::rateButton)
        .field("rateText", &RateBoxUI::rateText)
        .field("stars", &RateBoxUI::stars)
        .field("emptyColor", &RateBoxUI::emptyColor)
        .field("filledColor", &RateBoxUI::filledColor)
        .method("Stars", &RateBoxUI::Stars)
        .method("Rate", &RateBoxUI::Rate)
        .method("Later", &RateBoxUI::Later)
        .method("OptOut", &RateBoxUI::OptOut)
        .method("Show", &RateBoxUI::Show)
        .method("Die", &RateBoxUI::Die);
}

}  // namespace gallop

/*
 * Decides whether a button takes input and carries out its click, running the template's bindings
 * before the code handlers. A click can destroy the button midway, so it works from a copy and a
 * Ref.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_group.h"

namespace gg {

bool UiButton::isInteractable() const {
    return interactable && isActiveAndEnabled() && UiGroupState::of(object()).interactable;
}

void UiButton::click() {
    Ref<UiButton> self(this);
    // Copies: a binding may change the list, destroy the button or load a scene.
    const auto bindings = clickBindings;
    for (const ClickBinding& b : bindings) {
        // Looked up just before its call, because an earlier binding may have destroyed the
        // target.
        Behaviour* r = b.receiver();
        if (!r) {
            Log::error("UiButton at '" + (self ? object().path() : std::string("?")) + "': click binding '" +
                       b.method + "': " +
                       (b.target ? "the target has no behaviour with that method" : "the target is gone"));
            // A binding without a receiver does not stop those after it.
            continue;
        }
        World::guarded(b.method.c_str(), r, [&] { r->invokeMethod(b.method, b.argument); });
    }
    // onClick is a member, so it is out of reach once the button is gone.
    if (!self) return;
    World::guarded("onClick", this, [this] { onClick.raise(); });
}

GG_REGISTER(UiButton, Behaviour, "UiButton") {
    t.field("interactable", &UiButton::interactable).field("onClick", &UiButton::clickBindings);
}

}  // namespace gg

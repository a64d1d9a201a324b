// UiButton: a clickable element. A click fires when a pointer press that began on the button (reached
// by hit testing through one of the graphics at or below it) is released over the same button while
// it is interactable; a scripted "click <path>" presses and releases it directly. A click calls the
// template's bindings in order, then the handlers added in code, in the order they were added.
#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/ui/click_binding.h"

namespace gg {

class UiButton : public Behaviour {
public:
    bool interactable = true;
    std::vector<ClickBinding> clickBindings;  // template key "onClick"
    Event<> onClick;

    // Takes clicks now: its own switch on, enabled, shown, and every group control above it lets
    // input through.
    bool isInteractable() const;
    // Runs the bindings and handlers, whether interactable or not (the UI system asks first). An
    // error is logged; in a binding it ends that binding, in a handler the rest of this raise.
    void click();
};

}  // namespace gg

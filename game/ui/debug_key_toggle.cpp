/*
 * Checks the key name and hides the target at creation, then flips the target on each press.
 */
#include "game/ui/debug_key_toggle.h"

#include <stdexcept>

#include "platform/core/type_registry.h"
#include "platform/input/input_state.h"
#include "platform/input/key.h"

namespace gg {

void DebugKeyToggle::created() {
    // Fails at creation, so a misspelt key does not pass as a dead one.
    if (!keyFromName(key))
        throw std::runtime_error("DebugKeyToggle on '" + object().path() + "': no key named '" + key + "'");
    if (SceneObject* t = target.get()) t->setActive(false);
}

void DebugKeyToggle::everyFrame() {
    const auto k = keyFromName(key);
    SceneObject* t = target.get();
    // Flips the object's own flag, whatever its parents' state.
    if (k && t && input().keyWentDown(*k)) t->setActive(!t->activeSelf());
}

GG_REGISTER(DebugKeyToggle, Behaviour, "DebugKeyToggle") {
    t.field("key", &DebugKeyToggle::key).field("target", &DebugKeyToggle::target);
}

}  // namespace gg

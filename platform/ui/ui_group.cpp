/*
 * Folds the group controls between the root and an object into one state. The parent chain is
 * gathered upwards but applied from the root down, because ignoreParentGroups must discard what
 * came from above and keep what follows.
 */
#include "platform/ui/ui_group.h"

#include <algorithm>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg {

void UiGroupState::apply(const UiGroup& g) {
    if (!g.enabled() || g.isDestroyed()) return;
    // The reset comes before this group's own values, which therefore still count.
    if (g.ignoreParentGroups) *this = {};
    // 0.5 under 0.5 gives 0.25, and an alpha of 3 counts as 1.
    alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
    interactable = interactable && g.interactable;
    blocksHits = blocksHits && g.blocksHits;
}

void UiGroupState::apply(const SceneObject& object) {
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<const UiGroup*>(c.get())) apply(*g);
}

UiGroupState UiGroupState::of(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    UiGroupState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s.apply(**it);
    return s;
}

GG_REGISTER(UiGroup, Behaviour, "UiGroup") {
    t.field("alpha", &UiGroup::alpha)
        .field("interactable", &UiGroup::interactable)
        .field("blocksHits", &UiGroup::blocksHits)
        .field("ignoreParentGroups", &UiGroup::ignoreParentGroups);
}

}  // namespace gg

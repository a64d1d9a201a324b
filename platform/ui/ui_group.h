// UiGroup: a group control over an element's whole subtree: a group alpha (0..1) that multiplies the
// alpha of everything below, whether the buttons below take input, and whether the subtree catches
// pointer hits at all (when it does not, hits pass through to what lies underneath). A disabled
// group control has no effect.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class SceneObject;

class UiGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksHits = true;
    bool ignoreParentGroups = false;  // the groups above stop counting from here down
};

// The combined effect of the group controls above an element (its own object included).
struct UiGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksHits = true;

    // Folds in one group control (when enabled), or the enabled group controls of one object.
    void apply(const UiGroup& group);
    void apply(const SceneObject& object);
    // Walks from `object` up to the root.
    static UiGroupState of(const SceneObject& object);
};

}  // namespace gg

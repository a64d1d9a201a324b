/*
 * Empties a scene object of its children, either by requesting their destruction or by destroying
 * them on the spot, and throws `KitError` when the parent is null.
 */
#include "game/framework/transform_extend.h"

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/world.h"

namespace gallop {

SceneObject* TransformExtend::ClearChild(SceneObject* parent) {
    if (!parent) throw KitError("ClearChild: the parent is missing");
    // Destruction is deferred, so the children still count until the frame ends.
    for (SceneObject* child : parent->children()) parent->world().destroy(*child);
    return parent;
}

SceneObject* TransformExtend::ClearChildImmediate(SceneObject* parent) {
    if (!parent) throw KitError("ClearChildImmediate: the parent is missing");
    // The first child is fetched anew on each pass because the list shrinks. If a child refuses to
    // go, those before it are already destroyed.
    while (parent->childCount() > 0) {
        const int before = parent->childCount();
        parent->world().destroyNow(*parent->child(0));
        // A child that will not go (already being torn down) would otherwise spin this loop forever.
        if (parent->childCount() >= before)
            throw KitError("ClearChildImmediate: the first child of '" + parent->path() +
                           "' cannot be destroyed");
    }
    return parent;
}

}  // namespace gallop

/*
 * Registers the 3D label's fields and its setText method as Text3D, and adds each label to the
 * texts of its world's RenderScene on creation.
 */
#include "platform/render/text_3d.h"

#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace gg {

// The numbers follow the enumerators' order in the header.
GG_ENUM(TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2});

GG_REGISTER(Text3D, Behaviour, "Text3D") {
    t.field("text", &Text3D::text)
        .field("colour", &Text3D::colour)
        .field("size", &Text3D::size)
        .field("alignment", &Text3D::alignment)
        .field("outline", &Text3D::outline)
        .field("fitWidth", &Text3D::fitWidth)
        .method("setText", &Text3D::setText);
}

void Text3D::created() {
    RenderScene::of(world()).texts().add(*this);
}

}  // namespace gg

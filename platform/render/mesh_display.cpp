/*
 * Turns a display's fields into the mesh to draw and keeps the result until those fields change.
 * created() enters the display in its world's render scene; drawnMesh() compares a key of the
 * shape fields with the last one and, when they differ, takes a shared mesh or primitive.
 */
#include "platform/render/mesh_display.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/render_error.h"
#include "platform/render/render_scene.h"
#include "platform/render/shared_meshes.h"

namespace gg {

// The numbers must match the declaration order of the enum in the header.
GG_ENUM(PrimitiveShape, {"None", 0}, {"Box", 1}, {"Plane", 2}, {"Sphere", 3}, {"Capsule", 4}, {"Cylinder", 5},
        {"Cone", 6}, {"Torus", 7});
GG_ENUM(Shading, {"Lit", 0}, {"Flat", 1}, {"Unlit", 2});

GG_REGISTER(MeshDisplay, Behaviour, "MeshDisplay") {
    t.field("mesh", &MeshDisplay::mesh)
        .field("primitive", &MeshDisplay::primitive)
        .field("size", &MeshDisplay::size)
        .field("radius", &MeshDisplay::radius)
        .field("height", &MeshDisplay::height)
        .field("tubeRadius", &MeshDisplay::tubeRadius)
        .field("segments", &MeshDisplay::segments)
        .field("rings", &MeshDisplay::rings)
        .field("colour", &MeshDisplay::colour)
        .field("shading", &MeshDisplay::shading)
        .field("doubleSided", &MeshDisplay::doubleSided);
}

Mesh makePrimitive(PrimitiveShape shape, const vec3& size, float radius, float height, float tubeRadius,
                   int segments, int rings) {
    switch (shape) {
        case PrimitiveShape::None:
            return {};
        case PrimitiveShape::Box:
            return makeBox(size);
        case PrimitiveShape::Plane:
            // A plane has no height, so size.y is ignored, and rings serves as its number of
            // divisions.
            return makePlane({size.x, size.z}, rings);
        case PrimitiveShape::Sphere:
            return makeSphere(radius, segments, rings);
        case PrimitiveShape::Capsule:
            return makeCapsule(radius, height, segments, rings);
        case PrimitiveShape::Cylinder:
            return makeCylinder(radius, height, segments);
        case PrimitiveShape::Cone:
            return makeCone(radius, height, segments);
        case PrimitiveShape::Torus:
            return makeTorus(radius, tubeRadius, segments, rings);
    }
    // Reached by a value outside the enum, such as a cast 8.
    throw RenderError("MeshDisplay: unknown primitive " + std::to_string(static_cast<int>(shape)));
}

void MeshDisplay::created() {
    RenderScene::of(world()).meshes().add(*this);
}

// The mesh is compared by address, so editing its data in place goes unnoticed. Colour is left
// out, and of the shading only Flat or not counts: going from Lit to Unlit keeps the drawn mesh.
MeshDisplay::Key MeshDisplay::key() const {
    return {mesh.get(),
            mesh ? PrimitiveShape::None : primitive,
            size,
            radius,
            height,
            tubeRadius,
            segments,
            rings,
            shading == Shading::Flat};
}

// Const, yet it writes the mutable cache, so two threads must not call it on one display at once.
std::shared_ptr<const Mesh> MeshDisplay::drawnMesh() const {
    const Key k = key();
    if (hasBuilt_ && k == built_) return drawn_;
    // The key is stored before building, so parameters that fail are remembered too: later calls
    // return null without building or logging again until a field in the key changes.
    hasBuilt_ = true;
    built_ = k;
    drawn_.reset();
    try {
        if (mesh) {
            drawn_ = k.flat ? sharedFaceted(mesh) : mesh;
        } else if (primitive != PrimitiveShape::None) {
            drawn_ = sharedPrimitive({primitive, size, radius, height, tubeRadius, segments, rings, k.flat});
        }
    } catch (const RenderError& e) {
        Log::error("MeshDisplay on '" + object().path() + "': " + e.what());
    }
    return drawn_;
}

}  // namespace gg

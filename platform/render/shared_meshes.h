// Meshes that displays build from the same recipe (a primitive with its parameters, the faceted copy
// of a mesh) are built once and shared for as long as any display holds them: memory holds one copy,
// the renderer uploads it once and draws all of its placements as one instanced run. A mesh goes when
// its last holder does (a level that is left takes its meshes with it).
#pragma once
#include <cstddef>
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/mesh_display.h"

namespace gg {

struct PrimitiveRecipe {
    PrimitiveShape shape = PrimitiveShape::None;
    vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float tubeRadius = 0.15f;
    int segments = 16;
    int rings = 12;
    bool faceted = false;
};

// Throws RenderError, as makePrimitive does, when the parameters make no shape.
std::shared_ptr<const Mesh> sharedPrimitive(const PrimitiveRecipe& recipe);
// The faceted copy (flatShaded) of `source`.
std::shared_ptr<const Mesh> sharedFaceted(const std::shared_ptr<const Mesh>& source);
// Recipes whose meshes are still held somewhere (for tests and memory reports).
std::size_t sharedMeshCount();

}  // namespace gg

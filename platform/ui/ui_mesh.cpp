#include "platform/ui/ui_mesh.h"

namespace gg {

int UiMeshBuilder::addVertex(const vec3& position, const Color& color, vec2 uv) {
    mesh_.vertices.push_back({position, color, uv});
    return vertexCount() - 1;
}

int UiMeshBuilder::addVertex(vec2 position, const Color& color, vec2 uv, const UiShapeVertex& shape) {
    mesh_.vertices.push_back({vec3(position, 0.0f), color, uv, shape});
    return vertexCount() - 1;
}

// Indices are checked when the graphic's build ends, so that a hook may add triangles before the
// vertices they name.
void UiMeshBuilder::addTriangle(int a, int b, int c) {
    mesh_.indices.insert(mesh_.indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                               static_cast<std::uint32_t>(c)});
}

}  // namespace gg

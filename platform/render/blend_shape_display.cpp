/*
 * Holds a weight per blend shape and builds the mesh to draw from them. drawnMesh keeps its result
 * together with the inputs it was built from, so the public fields may be assigned directly and
 * the next call notices. When a weight counts, it copies the base mesh, adds the scaled offsets
 * and then repairs the normals. The cache changes inside a const method without a lock, so calls
 * on one display must not overlap.
 */
#include "platform/render/blend_shape_display.h"

#include <algorithm>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_error.h"
#include "platform/render/render_scene.h"

namespace gg {

GG_REGISTER(BlendShapeDisplay, Behaviour, "BlendShapeDisplay") {
    t.field("mesh", &BlendShapeDisplay::mesh)
        .field("weights", &BlendShapeDisplay::weights)
        .field("colour", &BlendShapeDisplay::colour)
        .field("shading", &BlendShapeDisplay::shading)
        .field("doubleSided", &BlendShapeDisplay::doubleSided);
}

void BlendShapeDisplay::created() {
    RenderScene::of(world()).blendShapeMeshes().add(*this);
}

void BlendShapeDisplay::checkIndex(int index) const {
    if (index < 0 || index >= shapeCount())
        throw RenderError("BlendShapeDisplay on '" + object().path() + "': blend shape " +
                          std::to_string(index) + " is outside the mesh's " + std::to_string(shapeCount()) +
                          " shapes");
}

float BlendShapeDisplay::weight(int index) const {
    checkIndex(index);
    // The index is valid for the mesh, but the weights list may be shorter than the shape list.
    return static_cast<size_t>(index) < weights.size() ? weights[static_cast<size_t>(index)] : 0.0f;
}

void BlendShapeDisplay::setWeight(int index, float weight) {
    checkIndex(index);
    // Grows just far enough, filling with 0: setting index 4 on an empty list makes five entries.
    if (weights.size() <= static_cast<size_t>(index)) weights.resize(static_cast<size_t>(index) + 1, 0.0f);
    weights[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

std::shared_ptr<const Mesh> BlendShapeDisplay::drawnMesh() const {
    if (!mesh) {
        drawn_.reset();
        builtFrom_ = nullptr;
        return nullptr;
    }
    const bool flat = shading == Shading::Flat;
    // Meshes are told apart by address, not by content.
    if (drawn_ && builtFrom_ == mesh.get() && builtFlat_ == flat && builtWeights_ == weights) return drawn_;
    // The faceted base depends on mesh and shading only, so a weight change reuses it.
    if (builtFrom_ != mesh.get() || builtFlat_ != flat || (flat && !flatBase_))
        flatBase_ = flat ? std::make_shared<const Mesh>(flatShaded(*mesh)) : nullptr;
    builtFrom_ = mesh.get();
    builtFlat_ = flat;
    builtWeights_ = weights;

    const std::shared_ptr<const Mesh>& base = flat ? flatBase_ : mesh;
    const size_t shapes = std::min(base->blendShapes.size(), weights.size());
    bool any = false;
    // Clamped here as well, because weights can be filled without setWeight; a weight of -5 counts
    // as 0.
    for (size_t s = 0; s < shapes; ++s) any = any || std::clamp(weights[s], 0.0f, 100.0f) != 0.0f;
    if (!any) return drawn_ = base;

    // A new mesh for each build, so one handed out earlier stays as it was.
    auto out = std::make_shared<Mesh>();
    out->positions = base->positions;
    out->normals = base->normals;
    out->colours = base->colours;
    out->uvs = base->uvs;
    out->indices = base->indices;
    bool normalsMoved = false;
    for (size_t s = 0; s < shapes; ++s) {
        const float w = std::clamp(weights[s], 0.0f, 100.0f) / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = base->blendShapes[s];
        const size_t n = std::min(shape.positionOffsets.size(), out->positions.size());
        // At weight 50, w is 0.5 and an offset of (0, 2, 0) moves the vertex up by 1.
        for (size_t i = 0; i < n; ++i) out->positions[i] += w * shape.positionOffsets[i];
        // Normal offsets are optional and are used only when there is one for each normal.
        if (!shape.normalOffsets.empty() && shape.normalOffsets.size() == out->normals.size()) {
            for (size_t i = 0; i < out->normals.size(); ++i) out->normals[i] += w * shape.normalOffsets[i];
            normalsMoved = true;
        }
    }
    if (flat) {
        // Faceted normals follow the moved faces.
        for (size_t t = 0; t + 2 < out->indices.size(); t += 3) {
            const vec3& a = out->positions[out->indices[t]];
            const vec3 c =
                glm::cross(out->positions[out->indices[t + 1]] - a, out->positions[out->indices[t + 2]] - a);
            const float len = glm::length(c);
            // A triangle with no area has no direction; it gets an upward normal instead of a
            // division by zero.
            const vec3 n = len > 0.0f ? c / len : vec3(0, 1, 0);
            for (size_t k = 0; k < 3; ++k) out->normals[out->indices[t + k]] = n;
        }
    } else if (normalsMoved) {
        // Added offsets leave the normals off unit length. One that cancelled to zero stays zero.
        for (vec3& n : out->normals) {
            const float len = glm::length(n);
            if (len > 0.0f) n /= len;
        }
    }
    drawn_ = out;
    return drawn_;
}

}  // namespace gg

// Blend-shape mesh displays: a shared mesh with named blend shapes and a weight per shape (0 to 100;
// at 100 a shape's offsets are added in full). The drawn mesh is the weighted one, rebuilt when a
// weight or the mesh changes; swapping the shared mesh takes effect at the next draw.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_display.h"

namespace gg {

class BlendShapeDisplay : public Behaviour {
public:
    std::shared_ptr<const Mesh> mesh;  // the shared mesh ({"asset": "Meshes/Carpet"} in templates)
    std::vector<float> weights;        // by shape index; missing ones are 0
    Color colour = Color::white();
    Shading shading = Shading::Lit;
    bool doubleSided = false;

    void setMesh(std::shared_ptr<const Mesh> m) { mesh = std::move(m); }
    int shapeCount() const { return mesh ? static_cast<int>(mesh->blendShapes.size()) : 0; }

    // Weights by shape index. An index outside the shared mesh's shapes throws RenderError naming the
    // object; a weight is clamped to 0..100.
    float weight(int index) const;
    void setWeight(int index, float weight);

    // The mesh to draw: the shared mesh with the weighted offsets added (faceted for Flat shading),
    // without blend shapes; the shared mesh itself while every weight is 0. None without a mesh.
    std::shared_ptr<const Mesh> drawnMesh() const;

    void created() override;

private:
    void checkIndex(int index) const;

    mutable const Mesh* builtFrom_ = nullptr;
    mutable bool builtFlat_ = false;
    mutable std::shared_ptr<const Mesh> flatBase_;  // the faceted shared mesh, for Flat shading
    mutable std::vector<float> builtWeights_;
    mutable std::shared_ptr<const Mesh> drawn_;
};

}  // namespace gg

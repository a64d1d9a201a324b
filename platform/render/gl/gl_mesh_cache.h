// The GL copies of meshes: vertex and index buffers in one vertex array each, uploaded the first time a
// mesh is drawn. Meshes are immutable once shared (a display that changes its mesh hands over a new
// one), so a mesh uploads once; collect() frees the buffers of meshes that no longer exist.
#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace gg {

struct GlMeshBuffers {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    MeshBounds bounds;  // of the positions, for culling and shadows
};

// Vertex layout shared by every lit draw: position, normal, colour, texture coordinate.
struct GlMeshVertex {
    float position[3];
    float normal[3];
    float colour[4];
    float uv[2];
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The buffers of `mesh`, uploading it when new. Throws RenderError naming `what` for a mesh whose
    // arrays do not fit together.
    const GlMeshBuffers& get(const std::shared_ptr<const Mesh>& mesh, std::string_view what);
    // The bounds of `mesh`, worked out once; no GL work.
    const MeshBounds& bounds(const std::shared_ptr<const Mesh>& mesh);
    void collect();
    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        GlMeshBuffers buffers;  // no vertex array until first drawn
    };
    Entry& entry(const std::shared_ptr<const Mesh>& mesh);
    static void release(GlMeshBuffers& b);
    void upload(GlMeshBuffers& b, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
    int uploads_ = 0;
};

// Sets up attribute pointers 0..3 for GlMeshVertex on the bound vertex array and buffer.
void setMeshVertexLayout();

}  // namespace gg

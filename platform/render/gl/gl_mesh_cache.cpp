/*
 * Keeps one set of GL buffers per mesh, keyed by the mesh's address and checked against its owner,
 * since an address can be used again. Bounds are available as soon as an entry exists; the buffers
 * are filled when the mesh is first fetched for drawing. Weak references leave the lifetime of
 * meshes to others, so entries of dead meshes stay until they are collected or their address comes
 * up again.
 */
#include "platform/render/gl/gl_mesh_cache.h"

#include <cstddef>
#include <vector>

namespace gg {

// Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the buffer must
// be bound first. With 4-byte floats the fields start at bytes 0, 12, 24 and 40 of a 48-byte
// vertex.
void setMeshVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GlMeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, uv)));
}

GlMeshCache::~GlMeshCache() {
    for (auto& [_, e] : entries_) release(e.buffers);
}

void GlMeshCache::release(GlMeshBuffers& b) {
    if (b.vertexArray) glDeleteVertexArrays(1, &b.vertexArray);
    if (b.vertices) glDeleteBuffers(1, &b.vertices);
    if (b.indices) glDeleteBuffers(1, &b.indices);
    b.vertexArray = b.vertices = b.indices = 0;
}

GlMeshCache::Entry& GlMeshCache::entry(const std::shared_ptr<const Mesh>& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        const auto& w = it->second.owner;
        // Neither owner ordering before the other means that both share one control block, so it
        // is the same mesh and not a later one at the same address.
        if (!w.expired() && !w.owner_before(mesh) && !mesh.owner_before(w)) return it->second;
        release(it->second.buffers);  // a new mesh at the address of one that is gone
        entries_.erase(it);
    }
    Entry e;
    e.owner = mesh;
    // Taken when the entry is made, so culling can ask for bounds without uploading meshes that
    // are never seen.
    e.buffers.bounds = mesh->bounds();
    return entries_.emplace(mesh.get(), std::move(e)).first->second;
}

const MeshBounds& GlMeshCache::bounds(const std::shared_ptr<const Mesh>& mesh) {
    return entry(mesh).buffers.bounds;
}

// The reference holds until the entry is erased, by collect() or when another mesh turns up at the
// address; adding other meshes does not move it.
const GlMeshBuffers& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh, std::string_view what) {
    Entry& e = entry(mesh);
    if (!e.buffers.vertexArray) {
        // Validation comes before any GL object is made. If it throws, the entry stays without a
        // vertex array and the next call validates again.
        mesh->validate(what);
        upload(e.buffers, *mesh);
    }
    return e.buffers;
}

void GlMeshCache::upload(GlMeshBuffers& b, const Mesh& mesh) {
    const size_t n = mesh.vertexCount();
    std::vector<vec3> smooth;
    const std::vector<vec3>* normals = &mesh.normals;
    if (mesh.normals.empty()) {
        // A mesh without normals still lights sensibly: work out smooth ones for the upload.
        Mesh copy;
        // The shared mesh is const, so the normals are worked out on a scratch copy with just the
        // positions and indices they need.
        copy.positions = mesh.positions;
        copy.indices = mesh.indices;
        copy.recalculateNormals();
        smooth = std::move(copy.normals);
        normals = &smooth;
    }
    std::vector<GlMeshVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        GlMeshVertex& v = vertices[i];
        const vec3& p = mesh.positions[i];
        const vec3& nn = (*normals)[i];
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
        // Missing colours become white, which leaves a tint unchanged when multiplied; missing
        // texture coordinates become 0.
        const Color c = mesh.colours.empty() ? Color::white() : mesh.colours[i];
        v.colour[0] = c.r, v.colour[1] = c.g, v.colour[2] = c.b, v.colour[3] = c.a;
        const vec2 uv = mesh.uvs.empty() ? vec2(0.0f) : mesh.uvs[i];
        v.uv[0] = uv.x, v.uv[1] = uv.y;
    }
    glGenVertexArrays(1, &b.vertexArray);
    glBindVertexArray(b.vertexArray);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlMeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    setMeshVertexLayout();
    glGenBuffers(1, &b.indices);
    // The index buffer binding is stored in the vertex array, so it is made while that array is
    // bound. Drawing then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot change this mesh's array.
    glBindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
    ++uploads_;
}

void GlMeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.buffers);
            // erase returns the next entry, which is why the loop steps forward only in the other
            // branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gg

#include "game/levels/camera_clearance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_display.h"
#include "platform/render/render_scene.h"

namespace gallop {

namespace {

// The cameras to place, once a frame after the hooks, routines, calls, physics and animation, just
// before the frame is drawn.
class CameraClearances {
public:
    explicit CameraClearances(World& world) {
        world.addSystem(FrameStage::CameraPlacement, [this] {
            std::erase_if(cameras_, [](const Ref<CameraClearance>& c) { return !c; });
            for (const Ref<CameraClearance>& c : cameras_)
                if (c->enabled() && c->object().isShown()) c->place();
            if (++frames_ % 600 == 0)
                std::erase_if(bounds_, [](const auto& entry) { return entry.second.first.expired(); });
        });
    }
    void add(CameraClearance& c) { cameras_.emplace_back(&c); }

    // A mesh's bounds, kept while the mesh lives: a long road has many vertices to go through.
    const MeshBounds& boundsOf(const std::shared_ptr<const Mesh>& mesh) {
        auto& [known, box] = bounds_[mesh.get()];
        if (known.lock() != mesh) {
            known = mesh;
            box = mesh->bounds();
        }
        return box;
    }

    // What a display's mesh box is in the world, kept while the display, its mesh and its placement
    // stay the same: most of a level stands still, and a camera looks near only a few of its meshes.
    // The entries are looked at for every shown display every frame: what that look compares comes
    // first, and each compare is one block (the shape's bytes) or one number (the tags' epoch).
    struct Placed {
        std::shared_ptr<LifeToken> display;  // held: no other display can take the same token
        uint64_t tagEpoch = 0;               // the epoch `leftOut` was worked out in (0: never)
        uint64_t stamp = 0;
        // The display's fields its drawn mesh is made from, as they were when `mesh` was asked for:
        // while they stay the same byte for byte, so does the drawn mesh, and the display is not asked
        // again.
        std::array<std::byte, MeshDisplay::kShapeFieldBytes> shape{};
        Shading shading = Shading::Lit;
        bool shapeKnown = false;
        bool drawsNothing = false;  // no mesh, or one without vertices
        bool leftOut = false;
        bool placed = false;
        bool near = false;
        vec3 centre{0.0f};
        float reach = 0;  // the centre's distance to the farthest corner
        std::weak_ptr<const Mesh> mesh;
        CameraClearance::Obstacle ob;  // toLocal, bottom and top only once `near`
    };
    // Whether two copies of a display's shape fields are the same, in words rather than a call.
    static bool sameBytes(const std::byte* a, const std::byte* b) {
        constexpr size_t n = MeshDisplay::kShapeFieldBytes;
        uint64_t diff = 0;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            diff |= x ^ y;
        }
        for (; i < n; ++i) diff |= uint64_t(a[i] ^ b[i]);
        return diff == 0;
    }
    // Keeps the entry for the mesh the display draws now; false when it draws nothing.
    bool drawing(Placed& p, const MeshDisplay& m) {
        const std::span<const std::byte> shape = m.shapeFields();
        if (shape.size() != p.shape.size()) throw std::logic_error("MeshDisplay's shape fields moved apart");
        if (p.shapeKnown && p.shading == m.shading && sameBytes(p.shape.data(), shape.data()))
            return !p.drawsNothing;
        p.shapeKnown = true;
        std::memcpy(p.shape.data(), shape.data(), p.shape.size());
        p.shading = m.shading;
        const std::shared_ptr<const Mesh> mesh = m.drawnMesh();
        p.drawsNothing = !mesh || mesh->positions.empty();
        if (p.drawsNothing) return false;
        drawing(p, mesh);
        return true;
    }
    // The entry of `m`, the index-th display of the render scene (begin() sized the entries).
    [[gnu::always_inline]] Placed& entryOf(size_t index, const MeshDisplay& m) {
        Placed& p = placed_.data()[index];
        if (p.display.get() != m.lifeToken().get()) {
            p = Placed{};
            p.display = m.lifeToken();
        }
        return p;
    }
    // Whether the entry's object is left out: under `ignore`, or passed through. Kept while no tag,
    // parent, list or ignored object changes (begin() moves to a new epoch when one does).
    bool leftOut(Placed& p, const SceneObject& o, const SceneObject* ignore,
                 const std::vector<std::string>& passThrough) {
        if (p.tagEpoch != tagEpoch_) {
            p.tagEpoch = tagEpoch_;
            p.leftOut = (ignore && (&o == ignore || o.isDescendantOf(ignore))) ||
                        (!passThrough.empty() && CameraClearance::taggedWithin(o, passThrough));
        }
        return p.leftOut;
    }
    // Keeps the entry for the mesh the display draws now.
    void drawing(Placed& p, const std::shared_ptr<const Mesh>& mesh) {
        if (!p.mesh.owner_before(mesh) && !mesh.owner_before(p.mesh) && !p.mesh.expired()) return;
        p.mesh = mesh;
        p.ob.box = boundsOf(mesh);
        p.placed = false;
    }
    // Brings the entry's world box up to date with the object's placement.
    static void place(Placed& p, const SceneObject& o) {
        const uint64_t stamp = o.placementStamp();
        if (p.placed && p.stamp == stamp) return;
        p.placed = true;
        p.stamp = stamp;
        p.near = false;
        const glm::mat4 toWorld = o.localToWorld();
        float scale = 0;
        for (int i = 0; i < 3; ++i) {
            const float s = glm::length(vec3(toWorld[i]));
            scale = std::max(scale, s);
            p.ob.grow[i] = s > 1e-6f ? 1.0f / s : 0.0f;
        }
        p.centre = vec3(toWorld * glm::vec4(p.ob.box.center(), 1.0f));
        p.reach = 0.5f * glm::length(p.ob.box.size()) * scale;
    }
    // Fills in what only a near obstacle needs.
    static void completeNear(Placed& p, const SceneObject& o) {
        if (p.near) return;
        p.near = true;
        const glm::mat4 toWorld = o.localToWorld();
        CameraClearance::Obstacle& ob = p.ob;
        ob.toLocal = o.worldToLocal();
        ob.bottom = 1e30f;
        ob.top = -1e30f;
        for (int corner = 0; corner < 8; ++corner) {
            const vec3 local((corner & 1 ? ob.box.max : ob.box.min).x,
                             (corner & 2 ? ob.box.max : ob.box.min).y,
                             (corner & 4 ? ob.box.max : ob.box.min).z);
            const float y = (toWorld * glm::vec4(local, 1.0f)).y;
            ob.bottom = std::min(ob.bottom, y);
            ob.top = std::max(ob.top, y);
        }
    }
    // Before a search: one entry per display, and the pass-through tags noted.
    void begin(size_t displays, const SceneObject* ignore, const std::vector<std::string>& passThrough) {
        if (placed_.size() != displays) placed_.resize(displays);
        const uint64_t lineage = SceneObject::lineageRevision();
        if (passThrough != passList_ || lineage != lineage_ || ignore != ignore_) {
            passList_ = passThrough;
            lineage_ = lineage;
            ignore_ = ignore;
            ++tagEpoch_;
        }
    }

private:
    std::vector<Ref<CameraClearance>> cameras_;
    std::vector<Placed> placed_;  // in the order of the render scene's displays
    // What the entries' `leftOut` of this epoch were worked out with.
    std::vector<std::string> passList_;
    uint64_t lineage_ = 0;
    const SceneObject* ignore_ = nullptr;
    uint64_t tagEpoch_ = 1;
    std::unordered_map<const Mesh*, std::pair<std::weak_ptr<const Mesh>, MeshBounds>> bounds_;
    int64_t frames_ = 0;
};

// Where the segment a + (b - a) t, t in [0, 1], enters the box; -1 when it misses or starts inside.
float entry(const vec3& a, const vec3& b, const MeshBounds& box) {
    float enter = 0, leave = 1;
    const vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < box.min[i] || a[i] > box.max[i]) return -1;
            continue;
        }
        float t0 = (box.min[i] - a[i]) / d[i], t1 = (box.max[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter > 0 ? enter : -1;
}

}  // namespace

void CameraClearance::created() {
    rest_ = object().localPosition();
    hasRest_ = true;
    world().service<CameraClearances>().add(*this);
}

bool CameraClearance::taggedWithin(const SceneObject& o, const std::vector<std::string>& tags) {
    for (const SceneObject* up = &o; up; up = up->parent())
        if (!up->tag().empty() && std::find(tags.begin(), tags.end(), up->tag()) != tags.end()) return true;
    return false;
}

std::vector<CameraClearance::Obstacle> CameraClearance::obstaclesNear(
    World& world, const vec3& centre, float radius, const SceneObject* ignore,
    const std::vector<std::string>& passThrough) {
    CameraClearances& clearances = world.service<CameraClearances>();
    std::vector<Obstacle> out;
    // The render scene's list of displays, not a walk of the whole scene every frame; what each box
    // is in the world is kept from frame to frame while nothing about it changes.
    const std::vector<Ref<MeshDisplay>>& displays = RenderScene::of(world).meshes().items();
    clearances.begin(displays.size(), ignore, passThrough);
    out.reserve(16);
    const size_t count = displays.size();
    const Ref<MeshDisplay>* const shown = displays.data();
    for (size_t i = 0; i < count; ++i) {
        MeshDisplay* m = shown[i].get();
        if (!m || !m->enabled() || !m->object().isShown()) continue;
        const SceneObject& o = m->object();
        // What rides with the camera (the runner and what it wears) and the pickups, which spin and
        // bob, are left out before anything about their meshes or placements is looked at.
        CameraClearances::Placed& p = clearances.entryOf(i, *m);
        if (clearances.leftOut(p, o, ignore, passThrough)) continue;
        if (!clearances.drawing(p, *m)) continue;
        CameraClearances::place(p, o);
        if (glm::distance(p.centre, centre) > radius + p.reach) continue;
        CameraClearances::completeNear(p, o);
        out.push_back(p.ob);
    }
    return out;
}

bool CameraClearance::inside(const std::vector<Obstacle>& obstacles, const vec3& at, float grow) {
    for (const Obstacle& ob : obstacles) {
        const vec3 local = vec3(ob.toLocal * glm::vec4(at, 1.0f));
        bool in = true;
        for (int i = 0; i < 3 && in; ++i)
            in = local[i] > ob.box.min[i] - ob.grow[i] * grow && local[i] < ob.box.max[i] + ob.grow[i] * grow;
        if (in) return true;
    }
    return false;
}

float CameraClearance::firstHit(const std::vector<Obstacle>& obstacles, const vec3& a, const vec3& b,
                                float grow) {
    float best = 1;
    for (const Obstacle& ob : obstacles) {
        MeshBounds box = ob.box;
        box.min -= ob.grow * grow;
        box.max += ob.grow * grow;
        // In the mesh's own space the box is axis-aligned; the fraction along the segment is the same.
        const vec3 la = vec3(ob.toLocal * glm::vec4(a, 1.0f)), lb = vec3(ob.toLocal * glm::vec4(b, 1.0f));
        const float t = entry(la, lb, box);
        if (t >= 0 && t < best) best = t;
    }
    return best;
}

void CameraClearance::place() {
    SceneObject& cam = object();
    SceneObject* parent = cam.parent();
    if (!hasRest_) return;
    const vec3 rest = parent ? vec3(parent->localToWorld() * glm::vec4(rest_, 1.0f)) : rest_;
    SceneObject* looked = target ? target.get() : parent;
    if (!looked) return;
    const vec3 from = looked->position() + vec3(0, targetHeight, 0);
    const float length = glm::distance(from, rest);
    if (length <= 0) return;
    const std::vector<Obstacle> near =
        obstaclesNear(world(), rest, length + lookAhead + clearance, parent, passThrough);
    // The way ahead: level, towards what the camera looks at.
    vec3 ahead = from - rest;
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) * lookAhead : vec3(0.0f);
    // What hangs above the point looked from at the camera's height (a banner, a gate's bar; not the
    // stairs ahead, nor what stands on the ground) is passed under: the least drop that keeps the
    // place and the way ahead clear of it, with the look unblocked.
    std::vector<Obstacle> overhead;
    for (const Obstacle& ob : near)
        if (ob.bottom > from.y && ob.bottom < rest.y + clearance && ob.top > rest.y - clearance)
            overhead.push_back(ob);
    // Down (not below the point looked from) or up, whichever is the nearer way round.
    const float lowest = std::max(rest.y - (from.y + 0.2f), 0.0f), highest = 2.0f;
    float wanted = 0;
    for (float d = 0; d <= std::max(lowest, highest) + 1e-4f; d += 0.1f) {
        bool found = false;
        for (const float offset : {-d, d}) {
            if (offset < -lowest - 1e-4f || offset > highest + 1e-4f) continue;
            const vec3 p = rest + vec3(0, offset, 0);
            if (firstHit(overhead, p, p + ahead, clearance) >= 1 && firstHit(near, from, p) >= 1) {
                wanted = offset;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    const float step = speed * world().time().unscaledDeltaTime;
    offset_ = wanted > offset_ ? std::min(wanted, offset_ + step) : std::max(wanted, offset_ - step);
    const vec3 eased = rest + vec3(0, offset_, 0);
    // Whatever the easing has reached: nothing between the look and the camera, and nothing drawn
    // within the margin of it; else the camera comes forward along the look until that holds.
    vec3 p = eased;
    for (float t = 1; t > 0; t -= 0.05f) {
        p = from + (eased - from) * t;
        if (firstHit(near, from, p) >= 1 && !inside(near, p, margin)) break;
    }
    if (p == rest) {
        if (cam.localPosition() != rest_) cam.setLocalPosition(rest_);
    } else {
        cam.setPosition(p);
    }
}

GG_REGISTER(CameraClearance, Behaviour, "CameraClearance") {
    t.field("target", &CameraClearance::target)
        .field("targetHeight", &CameraClearance::targetHeight)
        .field("margin", &CameraClearance::margin)
        .field("clearance", &CameraClearance::clearance)
        .field("lookAhead", &CameraClearance::lookAhead)
        .field("speed", &CameraClearance::speed)
        .field("passThrough", &CameraClearance::passThrough);
}

}  // namespace gallop

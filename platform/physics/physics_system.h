// The physics service of a World: files every shown collider in the collision space, refreshes
// moved boxes, and after the routines and delayed calls of each frame reports the overlaps that began
// and ended to the behaviours of both objects (triggerEntered / triggerLeft).
#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/collision_space.h"

namespace gg {

class World;

class PhysicsSystem {
public:
    explicit PhysicsSystem(World& world);
    static PhysicsSystem& of(World& world);

    // Ray cast against every enabled collider, triggers included.
    std::optional<RaycastHit> raycast(const vec3& origin, const vec3& direction, float maxDistance) const;
    // Runs the contact pass now (the frame runs it by itself; tests and tools may call it).
    void step();
    size_t colliderCount() const { return colliders_.size(); }
    const CollisionSpace& space() const { return space_; }

private:
    friend class Collider;
    void add(Collider& c);
    void remove(Collider& c);
    void setEnabled(Collider& c, bool on);
    void refresh(Collider& c, bool force);
    void deliver(const Contact& contact, bool entered);

    World& world_;
    CollisionSpace space_;
    std::unordered_map<uint32_t, Ref<Collider>> colliders_;
    // The filed colliders on each object, so that a moved object's are found without a look at every
    // component it has.
    std::unordered_map<const SceneObject*, std::vector<Collider*>> onObject_;
    std::vector<Ref<Collider>> bodies_;  // refreshed every step
    std::vector<Ref<Collider>> fresh_;   // added since the last step: their fields are read again once
    std::vector<SceneObject*> walk_;     // the step's walk below moved objects, kept for its storage
    uint32_t nextId_ = 1;
    std::vector<Contact> entered_, left_;
};

}  // namespace gg

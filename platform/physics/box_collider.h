// Box colliders on scene objects, the body marker for moving objects, and the physics service that
// keeps the collision space in step with the scene and delivers trigger hooks.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gg {

class PhysicsSystem;

// A box placed by its object's world transform: centre and size in the object's local units. Moves of
// the object or its ancestors are followed by themselves; a change of centre, size or trigger flag
// after the collider's first frame goes through the setters (or refreshShape()).
class Collider : public Behaviour {
public:
    vec3 center{0.0f};
    vec3 size{1.0f};
    bool isTrigger = false;

    Collider() { withoutFrameHook(); }
    void setCenter(const vec3& c);
    void setSize(const vec3& s);
    void setTrigger(bool on);
    void refreshShape();

    void created() override;
    void switchedOn() override;
    void switchedOff() override;
    void destroyed() override;
    uint32_t proxyId() const { return proxyId_; }
    // The box in world space as it stands now.
    struct WorldBox {
        vec3 center;
        vec3 halfExtents;
        quat rotation;
    };
    WorldBox worldBox() const;

private:
    friend class PhysicsSystem;
    uint32_t proxyId_ = 0;
    uint64_t stamp_ = 0;      // placement stamp the space has
    WorldBox filedBox_{};     // the box the space has
    vec3 filedCenter_{0.0f};  // centre and size the space has
    vec3 filedSize_{0.0f};
    bool filedTrigger_ = false;
    bool filedEnabled_ = false;  // as the space has it
};

class BoxCollider : public Collider {};

// Marks an object (and the colliders on it and below it) as moving: only overlaps that involve a body
// are looked for, so static triggers cost nothing until something moves near them.
class MovingBody : public Behaviour {
public:
    MovingBody() { withoutFrameHook(); }
};

struct RaycastHit {
    vec3 point{0.0f};
    vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace gg

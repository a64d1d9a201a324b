// Scene objects: name, one tag, own active flag, a transform, ordered children and components.
// An object is shown when it and all its ancestors are active; the scene (World) owns every object.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gg {

class Component;
class World;
struct TypeInfo;

class SceneObject : public Referable {
public:
    ~SceneObject() override;

    // Identity
    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    // Grows whenever an object's tag or parent changes: what services keep of an object's tagged
    // ancestors holds while it stays the same.
    static uint64_t lineageRevision() { return lineageRevision_; }
    World& world() const { return *world_; }

    // Active flag and shown state
    bool activeSelf() const { return active_; }
    bool isShown() const { return shown_; }
    void setActive(bool on);
    bool isPersistent() const { return persistent_; }
    bool isBeingDestroyed() const { return destroyPending_; }

    // Hierarchy
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const { return children_.at(index).get(); }
    std::vector<SceneObject*> children() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Re-parents under `newParent` (none = root), as its last child. With keepWorld the world
    // placement is preserved and the local values recomputed; without it the local values stay.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    SceneObject* findChild(std::string_view name) const;  // direct children, hidden ones too
    SceneObject* findPath(std::string_view path) const;   // "A/B/C" below this object, hidden too
    bool isDescendantOf(const SceneObject* ancestor) const;
    std::string path() const;  // names from the root, joined by "/"

    // Local placement
    const vec3& localPosition() const { return localPosition_; }
    const quat& localRotation() const { return localRotation_; }
    const vec3& localScale() const { return localScale_; }
    void setLocalPosition(const vec3& p) { localPosition_ = p, moved(); }
    void setLocalRotation(const quat& q) { localRotation_ = q, moved(); }
    void setLocalScale(const vec3& s) { localScale_ = s, moved(); }
    // Grows whenever the world placement of this object may have changed (its own local values or an
    // ancestor's, or its parent); services that cache world placements compare it.
    uint64_t placementStamp() const { return parent_ ? revision_ + parent_->placementStamp() : revision_; }
    // Services that keep copies of world placements (the physics) watch objects: a watched object, or
    // one with watched descendants, reports each move to the World (World::takeMovedObjects), so that
    // nobody has to poll every object every frame. `delta` is +1 or -1 per watcher.
    void watchPlacement(int delta);
    // Watchers on this object and its descendants: a walk looking for watched objects skips subtrees
    // where this is 0.
    uint32_t placementWatchers() const { return placementWatchers_; }
    vec3 localEulerAngles() const;
    void setLocalEulerAngles(const vec3& degrees);

    // World placement
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    vec3 position() const;
    quat rotation() const;
    vec3 lossyScale() const;
    vec3 eulerAngles() const;
    void setPosition(const vec3& p);
    void setRotation(const quat& q);
    void setEulerAngles(const vec3& degrees);
    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    vec3 transformPoint(const vec3& local) const;
    vec3 inverseTransformPoint(const vec3& world) const;
    // Moves along the object's own axes (rotation applied, scale not), or along world axes.
    void moveBy(const vec3& delta, bool ownAxes = true);
    // Turns by Euler degrees about the object's own axes, or about world axes.
    void turnBy(const vec3& degrees, bool ownAxes = true);
    void lookAt(const vec3& target, const vec3& worldUp = vec3(0, 1, 0));

    // Components
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    bool hasComponent() const {
        return getComponent<T>() != nullptr;
    }
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T& getOrAddComponent();
    Component& addComponentByType(const TypeInfo& type);
    Component* getComponentByType(const TypeInfo& type, bool exact = false) const;
    // Depth-first pre-order search: own components first, then each child's subtree in order.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const;
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const;
    template <class T>
    T* getComponentInParent() const;
    // The object and all its descendants in pre-order, hidden ones included.
    std::vector<SceneObject*> subtree() const;

    // By-name message: calls `method` on every behaviour of this object that has it, in component
    // order. Throws when none has it.
    void sendMessage(std::string_view method);

private:
    friend class World;
    friend class Component;
    friend class TemplateInstantiator;
    SceneObject(World& world, std::string name);
    Component& attach(std::unique_ptr<Component> c);
    void moved() {
        ++revision_;
        invalidateWorld();
        if (placementWatchers_) reportMove();
    }
    // The world placement is cached; a change marks this object and its descendants stale. A stale
    // object's descendants are always stale too, so the walk stops at the first stale one.
    void invalidateWorld() {
        if (worldStale_) return;
        worldStale_ = true;
        for (auto& c : children_) c->invalidateWorld();
    }
    void refreshWorld() const;
    void reportMove();
    void addWatchersUp(int delta);
    void collectSubtree(std::vector<SceneObject*>& out, bool includeHidden) const;

    // The placement and the flags come first: the per-frame work of most behaviours touches only
    // these, so they share the object's first cache line.
    World* world_;
    SceneObject* parent_ = nullptr;
    quat localRotation_{1, 0, 0, 0};
    vec3 localPosition_{0.0f};
    vec3 localScale_{1.0f};
    uint64_t revision_ = 1;
    uint32_t placementWatchers_ = 0;  // watchers on this object and on its descendants
    bool moveQueued_ = false;
    bool active_ = true;
    bool shown_ = false;
    bool inScene_ = false;  // attached to the scene (built objects wait outside until complete)
    bool persistent_ = false;
    bool destroyPending_ = false;
    mutable bool worldStale_ = true;
    mutable bool inverseFresh_ = false;  // inverseMatrix_ is the inverse of worldMatrix_
    std::string name_;
    std::string tag_ = "Untagged";
    static inline uint64_t lineageRevision_ = 0;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 inverseMatrix_{1.0f};  // kept for setPosition of children: one inverse per move
    mutable quat worldRotation_{1, 0, 0, 0};
    mutable vec3 worldScale_{1.0f};  // lossyScale, fresh with worldMatrix_
};

}  // namespace gg

#include "platform/core/component.h"

namespace gg {

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T& SceneObject::getOrAddComponent() {
    if (T* t = getComponent<T>()) return *t;
    return addComponent<T>();
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeHidden) const {
    std::vector<SceneObject*> objs;
    collectSubtree(objs, includeHidden);
    std::vector<T*> out;
    for (auto* o : objs)
        for (auto& c : o->components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeHidden) const {
    auto all = getComponentsInChildren<T>(includeHidden);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace gg

namespace gg {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
}  // namespace gg

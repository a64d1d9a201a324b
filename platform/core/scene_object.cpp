/*
 * Keeps a tree of objects whose world placement is computed on demand from local values. A local
 * change marks the object and its descendants stale, and the next world read refreshes the stale
 * part of the parent chain before the object itself. World setters convert to the parent's space
 * and go through the local setters, so revision, staleness and move reports stay in step. Changes
 * of name, tag, activity, order or parent raise the World's structure revision, and the World
 * carries out showing and hiding. Components enter through a single attach step that links them to
 * their object and records their type.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string n) {
    name_ = std::move(n);
    ++world_->structureRevision_;
}

void SceneObject::setTag(std::string t) {
    tag_ = std::move(t);
    ++lineageRevision_;
    ++world_->structureRevision_;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    ++world_->structureRevision_;
    // An object still being built only records the flag; nothing is shown or hidden yet.
    if (!inScene_) return;
    // An object switched on below a hidden parent stays hidden, so the parent's shown state
    // decides, not its active flag.
    const bool parentShown = parent_ ? parent_->shown_ : true;
    if (on && parentShown)
        world_->showSubtree(*this);
    else if (!on && shown_)
        world_->hideSubtree(*this, false);
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int SceneObject::siblingIndex() const {
    if (!parent_) {
        auto roots = world_->roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index counts positions after the object has been taken out. In [A, B, C], moving A to 1
// leaves [B, C] and gives [B, A, C]; an index of 9 is clamped to 2, the end.
void SceneObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    ++world_->structureRevision_;
    list.insert(list.begin() + index, std::move(self));
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Checked before anything changes, so the tree is intact when this throws.
    if (newParent && (newParent == this || newParent->isDescendantOf(this)))
        throw std::logic_error("cannot make '" + name_ + "' a child of its own descendant");
    // The world placement must be read while the old parent is still linked; afterwards the same
    // calls would answer for the new chain.
    const glm::mat4 world = localToWorld();
    const vec3 wpos = position();
    const quat wrot = rotation();
    // A parentless object lies in the World's roots, or in its building list until it joins the
    // scene.
    auto& from = parent_ ? parent_->children_ : (inScene_ ? world_->roots_ : world_->building_);
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object and its
    // subtree.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    const bool wasShown = shown_;
    // The count already includes the descendants, so the whole of it moves from the old ancestors
    // to the new ones. With 2 watchers in the subtree, each old ancestor loses 2 and each new one
    // gains 2; this object's own count stays.
    if (placementWatchers_ && parent_) parent_->addWatchersUp(-static_cast<int>(placementWatchers_));
    parent_ = newParent;
    if (placementWatchers_ && parent_) parent_->addWatchersUp(static_cast<int>(placementWatchers_));
    revision_ += 1000;  // a new parent chain: keep the stamp growing whatever the chains' sums
    ++lineageRevision_;
    ++world_->structureRevision_;
    invalidateWorld();
    if (placementWatchers_) reportMove();
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        world_->roots_.push_back(std::move(self));
    if (keepWorld) {
        const glm::mat4 parentInv = newParent ? newParent->worldToLocal() : glm::mat4(1.0f);
        const glm::mat4 local = parentInv * world;
        const quat prot = newParent ? newParent->rotation() : quat(1, 0, 0, 0);
        // These fields are written directly, not through the setters: the revision and the move
        // report above already cover the change.
        localRotation_ = glm::normalize(glm::inverse(prot) * wrot);
        // For example, a world position of (14, 0, 0) under an unrotated parent at (10, 0, 0) with
        // scale 2 becomes local (2, 0, 0).
        localPosition_ = vec3(parentInv * vec4(wpos, 1.0f));
        // Scale: the length of each local axis of the remaining matrix once rotation is taken out.
        const glm::mat3 m = glm::mat3(local);
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const glm::mat3 s = glm::transpose(r) * m;
        // The diagonal keeps the sign of a mirrored axis. Shear, which a rotated child of an
        // unevenly scaled parent can have, does not fit into three factors and is dropped.
        localScale_ = vec3(s[0][0], s[1][1], s[2][2]);
        invalidateWorld();
    }
    // Showing and hiding come last, when parent, child list and placement are settled, and only if
    // the shown state differs: a move between two shown parents triggers neither.
    const bool nowShown = active_ && (newParent ? newParent->shown_ : true);
    if (wasShown && !nowShown)
        world_->hideSubtree(*this, false);
    else if (!wasShown && nowShown)
        world_->showSubtree(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "A//B" and "/A/B" lead to the same object as "A/B", and an empty
// path gives this object itself. Among children of equal name the first is followed, without
// trying the others if the rest of the path fails there.
SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!part.empty()) cur = cur->findChild(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

// Strict: an object is not its own descendant.
bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

vec3 SceneObject::localEulerAngles() const {
    return toEuler(localRotation_);
}
void SceneObject::setLocalEulerAngles(const vec3& d) {
    setLocalRotation(fromEuler(d));
}

void SceneObject::refreshWorld() const {
    // Translation x rotation x scale, written out: the same numbers as the two matrix products (those
    // only add zeros), for a fraction of the work; this runs for every moved object every frame.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 m(vec4(r[0] * localScale_.x, 0.0f), vec4(r[1] * localScale_.y, 0.0f),
                vec4(r[2] * localScale_.z, 0.0f), vec4(localPosition_, 1.0f));
    if (parent_) {
        // Refreshing the parent first keeps the rule invalidateWorld() relies on: a fresh object
        // has only fresh ancestors.
        if (parent_->worldStale_) parent_->refreshWorld();
        worldMatrix_ = parent_->worldMatrix_ * m;
        // Rotation and scale are carried along separately, which saves taking them apart from a
        // matrix that mixes both.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldMatrix_ = m;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
    // The inverse is only marked outdated here; worldToLocal() computes it when someone asks, so
    // objects that merely move do not pay for it.
    inverseFresh_ = false;
}

glm::mat4 SceneObject::localToWorld() const {
    if (worldStale_) refreshWorld();
    return worldMatrix_;
}

glm::mat4 SceneObject::worldToLocal() const {
    if (worldStale_) refreshWorld();
    if (!inverseFresh_) {
        inverseMatrix_ = glm::inverse(worldMatrix_);
        inverseFresh_ = true;
    }
    return inverseMatrix_;
}

vec3 SceneObject::position() const {
    // Without a parent the local value is the world value, and no matrix is needed.
    if (!parent_) return localPosition_;
    if (worldStale_) refreshWorld();
    return vec3(worldMatrix_[3]);
}

quat SceneObject::rotation() const {
    if (!parent_) return localRotation_;
    if (worldStale_) refreshWorld();
    return worldRotation_;
}

vec3 SceneObject::lossyScale() const {
    // The product from the root down, as the walk up below makes it; kept with the world matrix, so
    // it is read as it is while that is fresh (a stale object is not refreshed just for its scale).
    if (!parent_) return localScale_;
    if (!worldStale_) return worldScale_;
    return parent_->lossyScale() * localScale_;
}

vec3 SceneObject::eulerAngles() const {
    return toEuler(rotation());
}

void SceneObject::setPosition(const vec3& p) {
    setLocalPosition(parent_ ? vec3(parent_->worldToLocal() * vec4(p, 1.0f)) : p);
}

void SceneObject::setRotation(const quat& q) {
    // Removes the parent's world rotation from the left, since world = parent * local.
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

void SceneObject::setEulerAngles(const vec3& d) {
    setRotation(fromEuler(d));
}

vec3 SceneObject::transformPoint(const vec3& local) const {
    return vec3(localToWorld() * vec4(local, 1.0f));
}
vec3 SceneObject::inverseTransformPoint(const vec3& w) const {
    return vec3(worldToLocal() * vec4(w, 1.0f));
}

void SceneObject::moveBy(const vec3& delta, bool ownAxes) {
    setPosition(position() + (ownAxes ? rotation() * delta : delta));
}

namespace {
// Keeps a product of unit quaternions at unit length without a square root: one Newton step
// towards |q| = 1, which is exact to float precision for the tiny drift of one multiplication.
quat renormalized(const quat& q) {
    // Example: a squared length of 1.0002 gives the factor 0.9999, and the result's squared length
    // is about 0.99999997. This works only for input already close to unit length.
    const float n2 = glm::dot(q, q);
    return q * ((3.0f - n2) * 0.5f);
}
}  // namespace

void SceneObject::turnBy(const vec3& degrees, bool ownAxes) {
    // Spins about y are the common case, and many objects spin by the same step in one frame: that
    // rotation is made here and remembered (a call returning a quaternion costs more than the turn).
    static thread_local float lastY = 0;
    static thread_local quat lastSpin(1, 0, 0, 0);
    quat r;
    if (degrees.x == 0 && degrees.z == 0) {
        if (degrees.y != lastY) {
            lastY = degrees.y;
            lastSpin = glm::angleAxis(glm::radians(degrees.y), vec3(0, 1, 0));
        }
        r = lastSpin;
    } else {
        r = fromEuler(degrees);
    }
    // Multiplying on the right turns about the object's own axes, on the left about those of its
    // parent space. For a root that space is the world, so neither case needs the parent's
    // rotation.
    if (ownAxes || !parent_) {
        setLocalRotation(renormalized(ownAxes ? localRotation_ * r : r * localRotation_));
        return;
    }
    setRotation(glm::normalize(r * rotation()));
}

void SceneObject::lookAt(const vec3& target, const vec3& worldUp) {
    const vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, and normalizing a zero vector
    // would give NaNs; the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // The left-handed form points +z at the target, which matches forward().
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void SceneObject::watchPlacement(int delta) {
    addWatchersUp(delta);
}

void SceneObject::addWatchersUp(int delta) {
    // Counting on every ancestor lets moved() see from one field that a watched descendant moves
    // too. The report then names the object that was moved, not the watched one below it.
    for (SceneObject* o = this; o; o = o->parent_) o->placementWatchers_ += delta;
}

void SceneObject::reportMove() {
    // One entry is enough however often the object moves while the flag is set.
    if (moveQueued_) return;
    moveQueued_ = true;
    // The physics takes the list every step, which leaves it without storage: room for a frame's
    // moves at once instead of regrowing it through several allocations every frame.
    auto& list = world_->movedObjects_;
    if (list.capacity() == 0) list.reserve(64);
    list.emplace_back(this);
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // The reference outlives the move into the list, since the component itself stays where it is
    // on the heap. Through it, typeid yields the dynamic type.
    Component& ref = *c;
    c->typeInfo_ = TypeRegistry::instance().byType(typeid(ref));
    // Set even if the registry has no entry, so that a null typeInfo_ counts as an answer and is
    // not looked up again.
    c->typeInfoKnown_ = true;
    components_.push_back(std::move(c));
    // Called last, when the component is linked, typed and listed.
    world_->componentAdded(ref);
    return ref;
}

Component& SceneObject::addComponentByType(const TypeInfo& type) {
    if (!type.make) throw std::logic_error("type '" + type.name + "' cannot be made (abstract)");
    return attach(type.make());
}

Component* SceneObject::getComponentByType(const TypeInfo& type, bool exact) const {
    for (auto& c : components_) {
        // Destroyed components can still be in the list, so lookups pass over them.
        if (c->isDestroyed()) continue;
        const TypeInfo* t = c->typeInfo();
        if (t && (exact ? t == &type : t->isA(type))) return c.get();
    }
    return nullptr;
}

void SceneObject::collectSubtree(std::vector<SceneObject*>& out, bool includeHidden) const {
    // Nothing below a hidden object is shown, so the whole branch can be left out.
    if (!includeHidden && !shown_) return;
    out.push_back(const_cast<SceneObject*>(this));
    for (auto& c : children_) c->collectSubtree(out, includeHidden);
}

std::vector<SceneObject*> SceneObject::subtree() const {
    std::vector<SceneObject*> out;
    collectSubtree(out, true);
    return out;
}

void SceneObject::sendMessage(std::string_view method) {
    // Collect first: a receiver may add or remove components.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->isDestroyed() && b->hasMethod(method))
            receivers.emplace_back(b);
    if (receivers.empty())
        throw std::runtime_error("no behaviour on '" + path() + "' receives the message '" +
                                 std::string(method) + "'");
    // Tested again here, because an earlier receiver may have destroyed a later one.
    for (auto& r : receivers)
        if (r) r->invokeMethod(method);
}

World& Component::world() const {
    // Needs the object link, which attach() sets; a component's constructor runs before that.
    return object_->world();
}

const TypeInfo* Component::typeInfo() const {
    // Before attach() the type is looked up on each call and not kept, because during construction
    // typeid names only the class whose constructor is running.
    return typeInfoKnown_ ? typeInfo_ : TypeRegistry::instance().byType(typeid(*this));
}

std::string Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? t->name : typeid(*this).name();
}

}  // namespace gg

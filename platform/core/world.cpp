/*
 * Drives a running game frame by frame and owns the tree of scene objects whose behaviours get
 * their hooks called along the way. Each frame updates the clocks, then walks the stages, which
 * drain the start queue, call frame hooks, resume routines and carry out queued destructions.
 * Changes to the tree go through show, hide and destroy walks that first update flags and then
 * call hooks, because a hook may itself change the tree, the queues or the lists. Per-behaviour
 * flags such as started_, onState_ and updateSlot_ keep membership of those lists consistent and
 * must change together with them.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world_impl.h"

namespace gg {

namespace {
// Shared by all Worlds of the process. The first World constructed takes it, and makeCurrent or a
// step moves it to another World.
World* currentWorld = nullptr;
}  // namespace

World::World() : impl_(std::make_unique<Impl>()) {
    if (!currentWorld) currentWorld = this;
}

World::~World() {
    // Objects first (their destroyed hooks may still reach services), then services, newest first.
    while (!roots_.empty()) destroyObjectNow(*roots_.back());
    // Objects still being built are freed directly, without destroyObjectNow, so this loop-free
    // clear calls no destroyed hooks for them.
    building_.clear();
    scheduler_.destroyAllRoutines();
    while (!serviceOrder_.empty()) {
        // Moved out first: a service's destructor may still reach (or make) another service.
        std::shared_ptr<void> last = std::move(services_[serviceOrder_.back()]);
        // The slot number is popped before the reset, so a service made by that destructor lands
        // at the end of serviceOrder_ and is destroyed by the next turn of the loop.
        serviceOrder_.pop_back();
        last.reset();
    }
    // Cleared last, so hooks and service destructors that run above can still use current() if
    // this World was the current one.
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::current() {
    if (!currentWorld) throw std::logic_error("no World is running");
    return *currentWorld;
}
World* World::currentOrNull() {
    return currentWorld;
}
void World::makeCurrent() {
    currentWorld = this;
}

// With a component the text reads like "Type.created: message"; with a null component the type
// prefix is left out.
void World::logHookError(const char* what, const Component* c, const char* message) {
    Log::error(std::string(c ? c->typeName() + "." : "") + what + ": " + message);
}

// ---------------------------------------------------------------- the frame

// Time advances (scaled step = real step x time scale x dip factor; frame
// count + 1), then every stage of
// kFrameSchedule runs in order: the World's own work of the stage, then the systems attached to it.
void World::step(double realStep) {
    // A step that is no time (not a number, endless, backwards) would stop every clock for good.
    if (!std::isfinite(realStep) || realStep < 0)
        throw std::invalid_argument("World::step: " + std::to_string(realStep) +
                                    " s is not a frame time (finite and not negative)");
    // Hooks and systems reach the World through current(), so with several Worlds each step must
    // switch to its own. It stays current after the step.
    makeCurrent();
    impl_->inStep = true;
    const float real = static_cast<float>(realStep);
    time_.unscaledDeltaTime = real;
    // Dips run on real time, and must advance before deltaTime is computed from their factor.
    time_.dipFactor = time_.dips.advance(real);
    // For example, a real step of 0.02 with time scale 0.5 and dip factor 0.5 gives 0.005. A time
    // scale of 0 gives exactly 0 without consulting the factor.
    time_.deltaTime = time_.timeScale == 0.0f ? 0.0f : real * time_.timeScale * time_.dipFactor;
    time_.time += time_.deltaTime;
    // Adds the double that was passed in, not its float copy, so the narrowing error does not
    // build up here.
    time_.unscaledTime += realStep;
    // A running average: a previous 0.020 and a real step of 0.030 give 0.022. The first frame has
    // nothing to average with and takes the real step, so this must come before the frame count
    // goes up.
    time_.smoothDeltaTime = time_.frameCount == 0 ? real : time_.smoothDeltaTime * 0.8f + real * 0.2f;
    ++time_.frameCount;

    for (const FrameStageInfo& row : kFrameSchedule) {
        if (impl_->stageListener) impl_->stageListener(row.stage);
        if (row.worldsOwn) runOwnStage(row.stage);
        impl_->runSystems(row.stage);
    }
    impl_->inStep = false;
}

void World::runOwnStage(FrameStage stage) {
    switch (stage) {
        case FrameStage::StartHooks:
            runStartQueue();
            break;
        case FrameStage::FrameHooks:
            runFrameHooks();
            break;
        case FrameStage::Routines:
            scheduler_.resumeDueRoutines();
            break;
        case FrameStage::DelayedCalls:
            scheduler_.makeDueCalls();
            break;
        case FrameStage::EndOfFrame:
            scheduler_.resumeEndOfFrameRoutines();
            break;
        case FrameStage::Destroy:
            runDestructions();
            break;
        default:
            break;
    }
}

void World::releaseUnusedAssetsAtEndOfFrame() {
    impl_->releaseAssetsAtEnd = true;
}

// Each queue is moved out before it is walked, so an object queued by a destroyed hook waits for
// the next Destroy stage. Components queued while the objects are being destroyed still go this
// frame, since their queue is taken afterwards. Refs that are already empty are skipped.
void World::runDestructions() {
    auto destroyQueue = std::move(impl_->destroyQueue);
    impl_->destroyQueue.clear();
    for (auto& r : destroyQueue)
        if (r) destroyObjectNow(*r);
    auto compQueue = std::move(impl_->componentDestroyQueue);
    impl_->componentDestroyQueue.clear();
    for (auto& r : compQueue)
        if (r) destroyNow(*r);
    // Comes after both queues, so that assets held just by the objects destroyed above can be
    // released too.
    if (impl_->releaseAssetsAtEnd) {
        impl_->releaseAssetsAtEnd = false;
        releaseUnusedAssets();
    }
    scheduler_.sweepRoutines();
}

void World::Impl::runSystems(FrameStage stage) {
    auto& list = systems[static_cast<size_t>(stage)];
    for (size_t i = 0; i < list.size(); ++i) {
        auto run = list[i];  // a system may add systems
        run();
    }
}

void World::addSystem(FrameStage stage, std::function<void()> run) {
    impl_->systems[static_cast<size_t>(stage)].push_back(std::move(run));
}

void World::setStageListener(std::function<void(FrameStage)> listener) {
    impl_->stageListener = std::move(listener);
}

void World::runStartQueue() {
    // Starting may show more behaviours; keep going until the queue is empty.
    while (!impl_->startQueue.empty()) {
        // Behaviours queued by a hook go into the emptied queue and form the next batch. Type
        // order therefore holds within a batch: one of order -10 queued while a batch runs still
        // starts after that batch.
        auto batch = std::move(impl_->startQueue);
        impl_->startQueue.clear();
        // Stable, so behaviours of equal order start in the order they were queued. Empty refs
        // sort as order 0 and are skipped below.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            const TypeInfo* ta = a ? a->typeInfo() : nullptr;
            const TypeInfo* tb = b ? b->typeInfo() : nullptr;
            return (ta ? ta->order : 0) < (tb ? tb->order : 0);
        });
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared even when the behaviour is then skipped as hidden or disabled; otherwise
            // activate would not queue it again when it is next switched on.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            // Set before the hook, so a hook that throws or switches its behaviour off and on is
            // not called a second time.
            b->started_ = true;
            guarded("beforeFirstFrame", b, [b] { b->beforeFirstFrame(); });
            if (b->isActiveAndEnabled()) addToFrameList(*b);
        }
    }
}

void World::runFrameHooks() {
    auto& list = impl_->frameList;
    // The count is fixed before the pass, so a behaviour added by a hook gets its first everyFrame
    // in the next frame. Removal leaves a null in place, which keeps the indices valid meanwhile.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        guarded("everyFrame", b, [b] { b->everyFrame(); });
    }
    // Compacts after the pass, when no index is in use, and only if holes are both more than 64
    // and over half the list. With 65 holes, a list of 129 is compacted (130 > 129) but one of 130
    // is not.
    if (impl_->frameHoles > 64 && impl_->frameHoles * 2 > list.size()) {
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) {
                // The stored slot must follow the move, because removeFromFrameList uses it to
                // index the list directly. Relative order is kept.
                list[i]->updateSlot_ = static_cast<int>(out);
                list[out++] = list[i];
            }
        list.resize(out);
        impl_->frameHoles = 0;
    }
}

// A slot of 0 or more means the behaviour is already listed, so repeated calls do no harm. Both
// the behaviour's own frameHook_ and its type's flag must allow it; without type info, the
// behaviour's flag decides alone.
void World::addToFrameList(Behaviour& b) {
    if (b.updateSlot_ >= 0 || !b.frameHook_) return;
    if (const TypeInfo* t = b.typeInfo(); t && !t->frameHook) return;
    b.updateSlot_ = static_cast<int>(impl_->frameList.size());
    impl_->frameList.push_back(&b);
}

void World::addToOverlayList(Behaviour& b) {
    if (b.inOverlayList_) return;
    if (const TypeInfo* t = b.typeInfo(); t && !t->overlayHook) return;
    b.inOverlayList_ = true;
    impl_->overlayList.push_back(&b);
}

void World::removeFromOverlayList(Behaviour& b) {
    if (!b.inOverlayList_) return;
    b.inOverlayList_ = false;
    std::erase(impl_->overlayList, &b);
}

std::vector<Behaviour*> World::overlayBehaviours() const {
    // Each behaviour's place: the sibling indices from its root down, then its component index.
    auto place = [this](const Behaviour* b) {
        std::vector<int> key;
        const SceneObject& o = b->object();
        const auto& comps = o.components_;
        // The key is gathered from the leaf upwards: component 1 of child 0 of root 2 gives 1, 0,
        // 2, which is reversed to 2, 0, 1.
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == b) key.push_back(static_cast<int>(i));
        for (const SceneObject* p = &o; p; p = p->parent_) {
            const auto& list = p->parent_ ? p->parent_->children_ : roots_;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].get() == p) key.push_back(static_cast<int>(i));
        }
        std::reverse(key.begin(), key.end());  // root first; the component index ends the key
        return key;
    };
    std::vector<std::pair<std::vector<int>, Behaviour*>> keyed;
    keyed.reserve(impl_->overlayList.size());
    for (Behaviour* b : impl_->overlayList) keyed.emplace_back(place(b), b);
    // An object's components come before its children's: compare the object chains first.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const auto& ka = a.first;
        const auto& kb = b.first;
        // The last entry is the component index, so it is left out of the chain. Comparing whole
        // keys would put 2, 0, 1 (a child's component) before 2, 1 (its parent's component); by
        // chain, the shorter one that matches goes first.
        const size_t na = ka.size() - 1, nb = kb.size() - 1;  // object chain lengths
        for (size_t i = 0; i < std::min(na, nb); ++i)
            if (ka[i] != kb[i]) return ka[i] < kb[i];
        if (na != nb) return na < nb;
        return ka[na] < kb[nb];
    });
    std::vector<Behaviour*> out;
    out.reserve(keyed.size());
    for (auto& [k, b] : keyed) out.push_back(b);
    return out;
}

// Leaves a hole rather than erasing, since erasing would shift the slots of later behaviours and
// upset a pass in progress.
void World::removeFromFrameList(Behaviour& b) {
    if (b.updateSlot_ < 0) return;
    impl_->frameList[b.updateSlot_] = nullptr;
    b.updateSlot_ = -1;
    ++impl_->frameHoles;
}

// ---------------------------------------------------------------- shown state and hooks

void World::activate(std::vector<Behaviour*>& batch) {
    std::stable_sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) {
        const TypeInfo* ta = a->typeInfo();
        const TypeInfo* tb = b->typeInfo();
        return (ta ? ta->order : 0) < (tb ? tb->order : 0);
    });
    // Held as refs because the hook of one behaviour may destroy others in the batch; each ref is
    // tested again before use and after each hook.
    std::vector<Ref<Behaviour>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
        Behaviour* b = r.get();
        if (!b || b->isDestroyed() || !b->object().isShown()) continue;
        // Runs before the enabled check, so a disabled behaviour on a shown object still gets
        // created(), once in its life.
        if (!b->createdDone_) {
            b->createdDone_ = true;
            guarded("created", b, [b] { b->created(); });
        }
        // created() may have destroyed, disabled or hidden the behaviour, or switched it on
        // through a nested activate; in the last case onState_ prevents a second switchedOn.
        if (!r || !b->enabled_ || !b->object().isShown() || b->onState_) continue;
        b->onState_ = true;
        addToOverlayList(*b);
        guarded("switchedOn", b, [b] { b->switchedOn(); });
        if (!r || !b->isActiveAndEnabled()) continue;
        // A behaviour that has started before rejoins the frame list at once. Others wait in the
        // start queue, so beforeFirstFrame comes ahead of their first everyFrame.
        if (b->started_)
            addToFrameList(*b);
        else if (!b->startQueued_) {
            b->startQueued_ = true;
            impl_->startQueue.emplace_back(b);
        }
    }
}

// Sets the flags of the whole subtree and only collects its behaviours, so when activate later
// runs hooks, they see every object in its final shown state.
void World::markShown(SceneObject& top, std::vector<Behaviour*>& batch) {
    ++structureRevision_;
    std::vector<SceneObject*> stack{&top};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An inactive object keeps its whole subtree hidden, and one already shown is not entered
        // again, so its behaviours are not collected twice.
        if (!o->active_ || o->shown_) continue;
        o->shown_ = true;
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->destroyed_) batch.push_back(b);
        // Pushed in reverse so that the first child is popped first, giving parents before
        // children and siblings in order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

void World::showSubtree(SceneObject& top) {
    std::vector<Behaviour*> batch;
    markShown(top, batch);
    activate(batch);
}

void World::hideSubtree(SceneObject& top, bool destroying) {
    ++structureRevision_;
    std::vector<Ref<Behaviour>> affected;
    std::vector<SceneObject*> stack{&top};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->shown_) continue;
        o->shown_ = false;
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->destroyed_) affected.emplace_back(b);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    // Hooks start only after the whole subtree is marked hidden. The refs guard against a
    // switchedOff hook that destroys a later behaviour of the list.
    for (auto& r : affected) {
        Behaviour* b = r.get();
        if (!b) continue;
        removeFromFrameList(*b);
        b->stopAllRoutines();  // hiding ends routines for good
        if (b->onState_) {
            // Cleared before the hook, so a nested hide or disable does not call switchedOff
            // again.
            b->onState_ = false;
            removeFromOverlayList(*b);
            guarded("switchedOff", b, [b] { b->switchedOff(); });
        }
    }
    (void)destroying;
}

void World::behaviourEnabledChanged(Behaviour& b) {
    if (b.isDestroyed() || !b.object().isShown()) return;
    if (b.enabled_) {
        std::vector<Behaviour*> one{&b};
        activate(one);
    } else {
        // Unlike hideSubtree, this path does not stop the behaviour's routines.
        removeFromFrameList(b);
        if (b.onState_) {
            b.onState_ = false;
            removeFromOverlayList(b);
            guarded("switchedOff", &b, [&b] { b.switchedOff(); });
        }
    }
}

void World::componentAdded(Component& c) {
    SceneObject& o = c.object();
    // Hooks wait while the object is hidden or still being built; activate runs them once it is
    // shown.
    if (!o.inScene_ || !o.shown_) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        std::vector<Behaviour*> one{b};
        activate(one);
    }
}

// ---------------------------------------------------------------- objects

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *obj;
    ++structureRevision_;
    ref.inScene_ = true;
    ref.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(obj));
    else
        roots_.push_back(std::move(obj));
    // Set directly, without activate, as the new object has no behaviours whose hooks would need
    // to run.
    ref.shown_ = ref.active_ && (!parent || parent->shown_);
    return ref;
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
// Walks shown objects in pre-order, roots first to last, and stops at the first match. A hidden
// object is skipped together with everything below it.
template <class F>
SceneObject* findFirst(const std::vector<std::unique_ptr<SceneObject>>& roots, F&& pred) {
    std::vector<SceneObject*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->isShown()) continue;
        if (pred(*o)) return o;
        for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->child(i));
    }
    return nullptr;
}
}  // namespace

SceneObject* World::findByName(std::string_view name) const {
    return findFirst(roots_, [&](const SceneObject& o) { return o.name() == name; });
}

SceneObject* World::findByTag(std::string_view tag) const {
    return findFirst(roots_, [&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> World::findAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    // The predicate returns false even for a match, so the walk does not stop and visits every
    // shown object.
    findFirst(roots_, [&](const SceneObject& o) {
        if (o.tag() == tag) out.push_back(const_cast<SceneObject*>(&o));
        return false;
    });
    return out;
}

// For "A/B", each root named "A" is asked for "B" in turn, so a root lacking the child does not
// hide a later root of the same name that has it.
SceneObject* World::findPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name() == first) {
            if (slash == std::string_view::npos) return r.get();
            if (SceneObject* o = r->findPath(path.substr(slash + 1))) return o;
        }
    return nullptr;
}

size_t World::objectCount() const {
    size_t n = 0;
    // Objects in building_ are not counted.
    for (auto& r : roots_) n += r->subtree().size();
    return n;
}

// Only queues: the object keeps its place and shown state until the Destroy stage. The pending
// flag keeps it from being queued twice.
void World::destroy(SceneObject& obj) {
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
    impl_->destroyQueue.emplace_back(&obj);
}

void World::destroyNow(SceneObject& obj) {
    destroyObjectNow(obj);
}

void World::destroyObjectNow(SceneObject& obj) {
    if (!obj.isAlive()) return;
    ++structureRevision_;
    // Hiding comes first, so switchedOff hooks run before any destroyed hook and the behaviours
    // leave the frame and overlay lists.
    if (obj.shown_) hideSubtree(obj, true);
    // Destroyed hooks of every behaviour that was created, then the references die.
    auto all = obj.subtree();
    for (SceneObject* o : all)
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            // Marked before the hook, so a destroyNow on the same component from inside it returns
            // at once.
            c->destroyed_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                removeFromFrameList(*b);
                b->stopAllRoutines();
                b->cancelCalls();
                // A behaviour that was never shown had no created() call, and so gets no
                // destroyed() call either.
                if (b->createdDone_) guarded("destroyed", b, [b] { b->destroyed(); });
            }
        }
    // A separate pass, so that during the destroyed hooks refs to other parts of the subtree still
    // work.
    for (SceneObject* o : all) {
        for (auto& c : o->components_) c->markDead();
        o->markDead();
    }
    // Free the routines' frames now: their locals may refer to this subtree.
    scheduler_.freeOrphanedRoutines();
    // The owning list depends on where the object hangs: its parent's children, the scene's roots,
    // or the objects being built.
    auto& list = obj.parent_ ? obj.parent_->children_ : (obj.inScene_ ? roots_ : building_);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &obj; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so destructors run when the list is already
        // consistent.
        std::unique_ptr<SceneObject> dying = std::move(*it);
        list.erase(it);
    }
}

void World::destroy(Component& c) {
    // The same component may be queued twice; by the second entry its ref is empty and
    // runDestructions skips it.
    impl_->componentDestroyQueue.emplace_back(&c);
}

void World::destroyNow(Component& c) {
    if (c.destroyed_) return;
    // Fetched now because c is freed at the end of this method.
    SceneObject& o = c.object();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        removeFromFrameList(*b);
        b->stopAllRoutines();
        b->cancelCalls();
        if (b->onState_) {
            b->onState_ = false;
            removeFromOverlayList(*b);
            guarded("switchedOff", b, [b] { b->switchedOff(); });
        }
        // Set ahead of the hook against re-entry; the assignment below covers components that are
        // not behaviours.
        c.destroyed_ = true;
        if (b->createdDone_) guarded("destroyed", b, [b] { b->destroyed(); });
    }
    c.destroyed_ = true;
    c.markDead();
    auto it =
        std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        o.components_.erase(it);
    }
}

// Marks the topmost ancestor, not obj itself, unless obj is a root.
void World::markPersistent(SceneObject& obj) {
    SceneObject* root = &obj;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

std::vector<Ref<SceneObject>> World::takeMovedObjects() {
    auto out = std::move(movedObjects_);
    movedObjects_.clear();
    // Clearing the flag lets an object be queued again on its next move. Refs of objects destroyed
    // meanwhile stay in the result as empty ones, so callers must test each.
    for (auto& r : out)
        if (r) r->moveQueued_ = false;
    return out;
}

}  // namespace gg

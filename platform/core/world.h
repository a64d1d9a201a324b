// The World is the engine's context for one running game: the scene and its objects, time, device
// information, the per-frame lists of hooks, and the services that other engine modules attach to it.
// Timed routines and delayed calls live in its scheduler, templates and assets in its template loader.
// World::step runs one frame, stage by stage (platform/core/frame_schedule.h).
#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asset_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/device_info.h"
#include "platform/core/field_codec.h"
#include "platform/core/frame_schedule.h"
#include "platform/core/scene_object.h"
#include "platform/core/scheduler.h"
#include "platform/core/template.h"
#include "platform/core/template_loader.h"
#include "platform/core/time_state.h"
#include "platform/core/type_slot.h"

namespace gg {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World that game code reaches through the static accessors (time, input, the scene).
    static World& current();
    static World* currentOrNull();
    void makeCurrent();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    DeviceInfo& device() { return device_; }

    // Runs one frame of `realStep` seconds: every stage of kFrameSchedule, in order. Throws
    // std::invalid_argument, before anything moves, for a step that is not finite or is negative.
    void step(double realStep);
    // Told as each stage of a frame begins (journals in tests, profiling); none by default.
    void setStageListener(std::function<void(FrameStage)> listener);

    Scheduler& scheduler() { return scheduler_; }
    TemplateLoader& templates() { return templates_; }

    // ---- the scene
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    std::vector<SceneObject*> roots() const;
    SceneObject* findByName(std::string_view name) const;  // shown objects only
    SceneObject* findByTag(std::string_view tag) const;    // shown objects only
    std::vector<SceneObject*> findAllByTag(std::string_view tag) const;
    SceneObject* findPath(std::string_view path) const;  // "Root/Child", hidden objects too
    size_t objectCount() const;
    // Grows whenever what a search of the scene by name, tag or shown state could find may have
    // changed: an object made, built in, destroyed, re-parented, re-ordered, renamed, retagged, shown
    // or hidden. Behaviours that keep what they found compare it instead of searching every frame.
    uint64_t structureRevision() const { return structureRevision_; }
    template <class T>
    std::vector<T*> findComponents(bool includeHidden = false) const;

    // Deferred destroy: at the end of this frame. Immediate destroy: before the call returns.
    void destroy(SceneObject& obj);
    void destroyNow(SceneObject& obj);
    void destroy(Component& c);
    void destroyNow(Component& c);
    void markPersistent(SceneObject& obj);

    // ---- templates and scenes
    void setAssets(AssetSource* source) { templates_.setSource(source); }
    AssetSource* assets() const { return templates_.source(); }
    // The parsed template at "LevelPrefabs/Level1" (cached); none when missing; throws when malformed.
    std::shared_ptr<const TemplateData> loadTemplate(std::string_view path) {
        return templates_.loadTemplate(path);
    }
    // A copy of the template at the root or as the last child of `parent`; hooks of its shown
    // behaviours run before it returns. Throws (and builds nothing) for none or a malformed template.
    SceneObject& instantiate(const std::shared_ptr<const TemplateData>& tpl, SceneObject* parent = nullptr);
    SceneObject& instantiate(const TemplateRef& tpl, SceneObject* parent = nullptr);
    SceneObject& instantiate(std::string_view path, SceneObject* parent = nullptr);
    // Destroys every object not marked persistent, then builds the scene "Scenes/<name>".
    void loadScene(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    std::shared_ptr<void> loadAsset(std::type_index type, std::string_view path) {
        return templates_.loadAsset(*this, type, path);
    }
    using AssetLoader = TemplateLoader::AssetLoader;
    static void registerAssetLoader(std::type_index type, AssetLoader loader) {
        TemplateLoader::registerAssetLoader(type, std::move(loader));
    }
    // Drops the cached assets and templates that nothing outside the caches holds any longer (the
    // textures, meshes and clips of a level that was left, say); a later load reads them afresh, and
    // the renderer frees its copies when it next collects. Returns how many entries went.
    size_t releaseUnusedAssets() { return templates_.releaseUnused(); }
    // The same at the end of this frame (destroy stage), once the objects destroyed during it are gone.
    void releaseUnusedAssetsAtEndOfFrame();
    // Assets and templates the caches hold, for tests and reports.
    size_t cachedAssetCount() const { return templates_.cachedCount(); }

    // ---- services other modules attach (created on first use, destroyed with the World)
    template <class T>
    T& service();
    template <class T>
    T* findService() const;
    // A system runs at its stage every frame; systems of one stage run in the order they were added.
    void addSystem(FrameStage stage, std::function<void()> run);

    // Switched-on behaviours whose class has an overlay hook, in hierarchy order (objects in pre-order,
    // each object's behaviours in component order). Kept as behaviours switch on and off, so the
    // overlay pass does not walk the scene.
    std::vector<Behaviour*> overlayBehaviours() const;

    // Watched objects (or ancestors of watched ones) that moved since the last call, each once.
    std::vector<Ref<SceneObject>> takeMovedObjects();

    // ---- statistics for soak tests
    size_t routineCount() const { return scheduler_.routineCount(); }
    size_t pendingCallCount() const { return scheduler_.pendingCallCount(); }

    // Runs a hook and logs an error that escapes it, so that one failing hook ends only itself.
    template <class F>
    static void guarded(const char* what, const Component* c, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logHookError(what, c, e.what());
        } catch (...) {
            logHookError(what, c, "unknown error");
        }
    }
    static void logHookError(const char* what, const Component* c, const char* message);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class TemplateInstantiator;

    // Shown-state changes, with their hooks.
    void attachToScene(SceneObject& obj, SceneObject* parent);
    void markShown(SceneObject& top, std::vector<Behaviour*>& batch);  // the behaviours that became shown
    void showSubtree(SceneObject& top);
    void hideSubtree(SceneObject& top, bool destroying);
    void activate(std::vector<Behaviour*>& batch);
    void behaviourEnabledChanged(Behaviour& b);
    void componentAdded(Component& c);
    void addToFrameList(Behaviour& b);
    void removeFromFrameList(Behaviour& b);
    void addToOverlayList(Behaviour& b);
    void removeFromOverlayList(Behaviour& b);
    void destroyObjectNow(SceneObject& obj);
    void runStartQueue();
    void runFrameHooks();
    void runDestructions();
    void runOwnStage(FrameStage stage);

    TimeState time_;
    DeviceInfo device_;
    Scheduler scheduler_{time_};
    TemplateLoader templates_;
    std::string sceneName_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> building_;  // objects of a template still being built
    std::vector<Ref<SceneObject>> movedObjects_;
    uint64_t structureRevision_ = 0;
    std::vector<std::shared_ptr<void>> services_;  // by TypeSlots<World> number
    std::vector<std::size_t> serviceOrder_;        // the slots in the order made
    std::unique_ptr<Impl> impl_;
};

template <class T>
T& World::service() {
    const std::size_t slot = TypeSlots<World>::of<T>();
    if (slot < services_.size() && services_[slot]) return *static_cast<T*>(services_[slot].get());
    auto made = std::make_shared<T>(*this);
    T& ref = *made;
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = std::move(made);
    serviceOrder_.push_back(slot);
    return ref;
}

template <class T>
T* World::findService() const {
    const std::size_t slot = TypeSlots<World>::of<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeHidden) const {
    std::vector<T*> out;
    for (auto& r : roots_) {
        auto part = r->getComponentsInChildren<T>(includeHidden);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace gg

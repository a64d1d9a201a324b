// The World's schedules: the per-frame list, the before-first-frame queue, timed routines, delayed
// calls, deferred destructions, systems and caches. Private to platform/core.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace gg {

struct RoutineEntry {
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;
    std::string name;
    Routine::Handle handle;
    int64_t resumeFrame = 0;  // not before this frame
    double resumeTime = 0;    // for seconds waits: game time to reach
    WaitKind waitKind = WaitKind::None;
    bool stopped = false;
    bool running = false;
};

struct DelayedCall {
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;
    std::string method;
    double due = 0;
    double interval = -1;  // < 0: once
    bool cancelled = false;
};

struct SystemEntry {
    FramePhase phase;
    int order;
    int seq;
    std::function<void()> run;
};

struct World::Impl {
    std::vector<Behaviour*> frameList;  // nulls are holes, compacted after each pass
    size_t frameHoles = 0;
    std::vector<Behaviour*> overlayList;  // switched-on behaviours with an overlay hook, any order
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<DelayedCall> calls;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<SystemEntry> systems;
    int systemSeq = 0;
    std::map<std::string, std::shared_ptr<const TemplateData>, std::less<>> templates;
    std::vector<std::string> loadingTemplates;  // to catch a template that nests itself
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    bool inStep = false;
    bool releaseAssetsAtEnd = false;  // releaseUnusedAssets() once this frame's destroys are done

    void resume(RoutineEntry& e, World& w);
    void runSystems(FramePhase phase);
};

}  // namespace gg

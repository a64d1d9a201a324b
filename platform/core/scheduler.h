// The timed routines and delayed calls of one World. Behaviours start, stop and query theirs here;
// World::step resumes the routines whose wait is over and makes the calls that are due, each at its
// stage of the frame (platform/core/frame_schedule.h).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/time_state.h"

namespace gg {

class Behaviour;

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- timed routines of one owner
    // Takes over the routine's frame and runs its first step now.
    void startRoutine(Behaviour& owner, std::string_view name, Routine::Handle handle);
    void stopRoutine(const Behaviour& owner, std::string_view name);
    void stopAllRoutines(const Behaviour& owner);
    int runningRoutines(const Behaviour& owner, std::string_view name) const;

    // ---- delayed calls of one owner (interval < 0: once)
    void callLater(Behaviour& owner, std::string_view method, double due, double interval);
    void cancelCalls(const Behaviour& owner, std::string_view method);  // empty: every call
    bool hasPendingCall(const Behaviour& owner, std::string_view method) const;

    // ---- the frame's passes
    // Routines whose wait is over (next frame, seconds of game time, predicates), in start order;
    // routines started during the pass wait for their next frame.
    void resumeDueRoutines();
    // Delayed calls that are due, in scheduling order; calls scheduled during the pass wait.
    void makeDueCalls();
    // Routines waiting for the end of the frame.
    void resumeEndOfFrameRoutines();
    // Finished and stopped routines leave the list.
    void sweepRoutines();
    // Frees the frames of routines whose owner is gone: their locals may refer to a destroyed subtree.
    void freeOrphanedRoutines();
    void destroyAllRoutines();

    // ---- statistics for soak tests
    size_t routineCount() const;
    size_t pendingCallCount() const;

private:
    struct RoutineEntry {
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw = nullptr;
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
        const Behaviour* ownerRaw = nullptr;
        std::string method;
        double due = 0;
        double interval = -1;  // < 0: once
        bool cancelled = false;
    };

    void resume(RoutineEntry& e);

    const TimeState& time_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<DelayedCall> calls_;
};

}  // namespace gg

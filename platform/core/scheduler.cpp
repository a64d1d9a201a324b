/*
 * Runs coroutines and named method calls for behaviours, measured against a shared game clock.
 * Starting a routine runs its first step at once; after each step the wait it asked for is copied
 * into its entry, and the frame passes compare that entry with the clock. Stopping and cancelling
 * only mark entries, which is what lets a routine or call stop itself or others in the middle of a
 * pass. Marked entries leave later: calls at the end of their own pass, routines in the sweep.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace gg {

namespace {
constexpr double kTimeEpsilon = 1e-9;  // game time is a double sum of float steps
}  // namespace

Scheduler::~Scheduler() {
    destroyAllRoutines();
}

void Scheduler::startRoutine(Behaviour& owner, std::string_view name, Routine::Handle handle) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = Ref<Behaviour>(&owner);
    // The raw pointer serves only for comparison and is not dereferenced, so entries can still be
    // matched when the Ref no longer leads to the owner.
    entry->ownerRaw = &owner;
    entry->name = std::string(name);
    entry->handle = handle;
    RoutineEntry& e = *entry;
    // Listed before its first step, which may start further routines. The list can then regrow,
    // but the entry stays at its address on the heap and `e` remains valid.
    routines_.push_back(std::move(entry));
    resume(e);  // the first step runs now
}

void Scheduler::stopRoutine(const Behaviour& owner, std::string_view name) {
    // Every running routine of that name stops, not just the first.
    for (auto& e : routines_)
        if (e->ownerRaw == &owner && !e->stopped && e->name == name) e->stopped = true;
}

void Scheduler::stopAllRoutines(const Behaviour& owner) {
    for (auto& e : routines_)
        if (e->ownerRaw == &owner) e->stopped = true;
}

int Scheduler::runningRoutines(const Behaviour& owner, std::string_view name) const {
    int n = 0;
    for (auto& e : routines_)
        if (e->ownerRaw == &owner && !e->stopped && e->name == name) ++n;
    return n;
}

void Scheduler::callLater(Behaviour& owner, std::string_view method, double due, double interval) {
    DelayedCall c;
    c.owner = Ref<Behaviour>(&owner);
    c.ownerRaw = &owner;
    c.method = std::string(method);
    c.due = due;
    c.interval = interval;
    calls_.push_back(std::move(c));
}

void Scheduler::cancelCalls(const Behaviour& owner, std::string_view method) {
    for (auto& c : calls_)
        if (c.ownerRaw == &owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::hasPendingCall(const Behaviour& owner, std::string_view method) const {
    for (auto& c : calls_)
        if (c.ownerRaw == &owner && !c.cancelled && (method.empty() || c.method == method)) return true;
    return false;
}

void Scheduler::resumeDueRoutines() {
    // Only those that existed when the pass began; new ones wait for their next frame.
    const size_t n = routines_.size();
    // The second bound covers a list that became shorter while a routine ran.
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        // Decide from the entry alone; the coroutine frame is touched only when it resumes.
        if (e.stopped || time_.frameCount < e.resumeFrame) continue;
        bool ready = false;
        switch (e.waitKind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                // With a resume time of 10.5, a clock at 10.4999999995 already counts as there.
                ready = time_.time + kTimeEpsilon >= e.resumeTime;
                break;
            case WaitKind::Until: {
                const RoutineWait& w = e.handle.promise().wait;
                // An empty predicate counts as fulfilled; calling it would throw.
                ready = !w.predicate || w.predicate();
                break;
            }
            // End-of-frame waits are left to their own pass.
            default:
                break;
        }
        if (ready) resume(e);
    }
}

void Scheduler::makeDueCalls() {
    const size_t n = calls_.size();
    for (size_t i = 0; i < n && i < calls_.size(); ++i) {
        DelayedCall& c = calls_[i];
        if (c.cancelled || !c.owner) {
            c.cancelled = true;
            continue;
        }
        if (time_.time + kTimeEpsilon < c.due) continue;
        Behaviour* b = c.owner.get();
        // The call may schedule others and regrow calls_, which would leave `c` dangling. The name
        // is therefore copied and the entry brought up to date before the call.
        const std::string method = c.method;
        if (c.interval < 0)
            c.cancelled = true;
        else
            c.due += std::max(c.interval, 0.0);
        World::guarded(method.c_str(), b, [&] {
            if (!b->invokeMethod(method)) throw std::runtime_error("no method '" + method + "' to call");
        });
    }
    // Erasing waits until the loop is over, so indices stay valid during it.
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });
}

void Scheduler::resumeEndOfFrameRoutines() {
    // The size is read anew each time, so a routine started in this pass that waits for the end of
    // the frame is still reached in it.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.stopped && e.waitKind == WaitKind::EndOfFrame) resume(e);
    }
}

void Scheduler::sweepRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        // A coroutine may be destroyed only while suspended, so one in the middle of a step stays
        // for a later sweep.
        if (e->running) return false;
        if (e->stopped || !e->handle || e->handle.done() || !e->owner) {
            if (e->handle) e->handle.destroy();
            return true;
        }
        return false;
    });
}

void Scheduler::freeOrphanedRoutines() {
    for (auto& e : routines_)
        if (!e->owner && e->handle && !e->running) {
            e->handle.destroy();
            // The entry itself stays listed, with an empty handle and marked as stopped, so the
            // passes skip it and the sweep removes it without destroying the frame twice.
            e->handle = {};
            e->stopped = true;
        }
}

void Scheduler::destroyAllRoutines() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
}

void Scheduler::resume(RoutineEntry& e) {
    if (!e.owner || e.stopped) return;
    e.running = true;
    // Clears the old wait, and with it whatever its predicate captured, before the step sets a new
    // one.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    // An exception ends the coroutine and waits in the promise. It is rethrown here only to get at
    // its message, and it does not reach the caller.
    if (auto err = e.handle.promise().error) {
        e.handle.promise().error = nullptr;
        e.stopped = true;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            // The step may have destroyed its owner, so the Ref is tested again before the type
            // name is read.
            Log::error((e.owner ? e.owner->typeName() + "." : std::string()) + e.name + ": " + ex.what());
        } catch (...) {
            Log::error(e.name + ": unknown error");
        }
    }
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    const RoutineWait& wait = e.handle.promise().wait;
    e.waitKind = wait.kind;
    // Whatever the wait, resumeDueRoutines() takes the routine up in the next frame at the
    // earliest: a step in frame 100 gives 101, even for seconds(0) or a predicate that is already
    // true.
    e.resumeFrame = time_.frameCount + 1;
    if (wait.kind == WaitKind::Seconds) e.resumeTime = time_.time + wait.seconds;
}

size_t Scheduler::routineCount() const {
    // Stopped and finished routines may still be listed until the sweep, so they are left out
    // here.
    return std::count_if(routines_.begin(), routines_.end(),
                         [](auto& e) { return !e->stopped && e->owner && e->handle && !e->handle.done(); });
}

size_t Scheduler::pendingCallCount() const {
    return std::count_if(calls_.begin(), calls_.end(), [](auto& c) { return !c.cancelled && c.owner; });
}

}  // namespace gg

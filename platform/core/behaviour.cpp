/*
 * Keeps routines and delayed calls as entries in lists that belong to the World, each tagged with
 * its owner. Starting appends an entry; stopping and cancelling walk the list, filter by owner and
 * only set a flag, so the lists keep their shape even when a running routine makes the call.
 * Methods and routines given by name are looked up in the registered type, so an unregistered
 * class has none.
 */
#include "platform/core/behaviour.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/core/world_impl.h"

namespace gg {

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the World is told, so that it sees the new state.
    enabled_ = on;
    world().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && !isDestroyed() && object().isShown(); }

bool Behaviour::startRoutine(std::string_view name, Routine routine) {
    if (!routine.valid()) return false;
    if (isDestroyed() || !object().isShown()) return false;  // refused: the routine never runs
    World& w = world();
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = Ref<Behaviour>(this);
    entry->ownerRaw = this;
    entry->name = std::string(name);
    entry->handle = routine.release();
    // Refers to the entry itself, not its slot, so it stays valid if the first step starts more
    // routines and the list grows.
    RoutineEntry& e = *entry;
    w.impl().routines.push_back(std::move(entry));
    w.impl().resume(e, w);  // the first step runs now
    return true;
}

bool Behaviour::startRoutine(std::string_view name, const Value& arg) {
    const TypeInfo* t = typeInfo();
    const RoutineInfo* r = t ? t->findRoutine(name) : nullptr;
    if (!r) {
        Log::error("no routine '" + std::string(name) + "' on " + typeName());
        return false;
    }
    // Checked before start, so a refused call does not even create the routine.
    if (isDestroyed() || !object().isShown()) return false;
    return startRoutine(name, r->start(*this, arg));
}

void Behaviour::stopRoutine(std::string_view name) {
    for (auto& e : world().impl().routines)
        if (e->ownerRaw == this && !e->stopped && e->name == name) e->stopped = true;
}

void Behaviour::stopAllRoutines() {
    for (auto& e : world().impl().routines)
        if (e->ownerRaw == this) e->stopped = true;
}

// Stopped entries may still be in the list, so they are left out of the count.
int Behaviour::runningRoutines(std::string_view name) const {
    int n = 0;
    for (auto& e : object().world().impl().routines)
        if (e->ownerRaw == this && !e->stopped && e->name == name) ++n;
    return n;
}

// Shares the queue with callRepeating; the interval of -1 means no repeat.
void Behaviour::callLater(std::string_view method, float secs) { callRepeating(method, secs, -1); }

void Behaviour::callRepeating(std::string_view method, float firstDelay, float interval) {
    if (isDestroyed()) return;
    World& w = world();
    DelayedCall c;
    c.owner = Ref<Behaviour>(this);
    c.ownerRaw = this;
    c.method = std::string(method);
    // A negative delay counts as zero: at time 10, a delay of -2 is due at 10 and one of 0.5 at
    // 10.5. Asking twice queues two calls.
    c.due = w.time().time + std::max(0.0f, firstDelay);
    c.interval = interval;
    w.impl().calls.push_back(std::move(c));
}

// An empty name matches every call of this behaviour.
void Behaviour::cancelCalls(std::string_view method) {
    for (auto& c : world().impl().calls)
        if (c.ownerRaw == this && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Behaviour::hasPendingCall(std::string_view method) const {
    for (auto& c : object().world().impl().calls)
        if (c.ownerRaw == this && !c.cancelled && (method.empty() || c.method == method)) return true;
    return false;
}

bool Behaviour::hasMethod(std::string_view method) const {
    const TypeInfo* t = typeInfo();
    return t && t->findMethod(method);
}

// Runs the method at once, whether or not the behaviour is enabled or shown.
bool Behaviour::invokeMethod(std::string_view method, const Value& arg) {
    const TypeInfo* t = typeInfo();
    const MethodInfo* m = t ? t->findMethod(method) : nullptr;
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

}  // namespace gg

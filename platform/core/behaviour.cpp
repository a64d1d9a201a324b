/*
 * Carries out a behaviour's requests by handing them to its World: enabled changes go to the World
 * itself, routines and delayed calls to its scheduler. Routines and methods given by name are
 * looked up in the component's registered type, so an unregistered class has none.
 */
#include "platform/core/behaviour.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

void Behaviour::setEnabled(bool on) {
    // Setting the same value again stops here, so the World hears only of real changes, and finds
    // the new value already stored.
    if (enabled_ == on) return;
    enabled_ = on;
    world().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && object().isShown();
}

bool Behaviour::startRoutine(std::string_view name, Routine routine) {
    if (!routine.valid()) return false;
    if (isDestroyed() || !object().isShown()) return false;  // refused: the routine never runs
    world().scheduler().startRoutine(*this, name, routine.release());
    return true;
}

bool Behaviour::startRoutine(std::string_view name, const Value& arg) {
    const TypeInfo* t = typeInfo();
    const RoutineInfo* r = t ? t->findRoutine(name) : nullptr;
    if (!r) {
        Log::error("no routine '" + std::string(name) + "' on " + typeName());
        return false;
    }
    // Tested before r->start, so a refused start doesn't even call the routine method. The Routine
    // overload then checks validity and schedules it.
    if (isDestroyed() || !object().isShown()) return false;
    return startRoutine(name, r->start(*this, arg));
}

void Behaviour::stopRoutine(std::string_view name) {
    world().scheduler().stopRoutine(*this, name);
}

void Behaviour::stopAllRoutines() {
    world().scheduler().stopAllRoutines(*this);
}

int Behaviour::runningRoutines(std::string_view name) const {
    return object().world().scheduler().runningRoutines(*this, name);
}

void Behaviour::callLater(std::string_view method, float secs) {
    callRepeating(method, secs, -1);
}

void Behaviour::callRepeating(std::string_view method, float firstDelay, float interval) {
    if (isDestroyed()) return;
    World& w = world();
    // The scheduler gets an absolute due time: at time 12.5 a delay of 2 is due at 14.5, and a
    // negative delay at 12.5.
    w.scheduler().callLater(*this, method, w.time().time + std::max(0.0f, firstDelay), interval);
}

void Behaviour::cancelCalls(std::string_view method) {
    world().scheduler().cancelCalls(*this, method);
}

bool Behaviour::hasPendingCall(std::string_view method) const {
    return object().world().scheduler().hasPendingCall(*this, method);
}

bool Behaviour::hasMethod(std::string_view method) const {
    const TypeInfo* t = typeInfo();
    return t && t->findMethod(method);
}

bool Behaviour::invokeMethod(std::string_view method, const Value& arg) {
    const TypeInfo* t = typeInfo();
    const MethodInfo* m = t ? t->findMethod(method) : nullptr;
    // An unknown method is reported only through the result, whereas an unknown routine name is
    // also logged.
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

}  // namespace gg

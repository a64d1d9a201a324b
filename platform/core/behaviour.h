// Behaviours: components with an enabled switch and hooks that the World calls. The order of the
// hooks within a frame is written down once, in world.cpp (World::step).
#pragma once
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace gg {

class Collider;
class Overlay;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on a shown object.
    bool isActiveAndEnabled() const;

    // Timed routines, started and stopped by name. The first step runs inside the start call.
    // Refused (returns false, nothing runs) when the object is not shown.
    bool startRoutine(std::string_view name, Routine routine);
    bool startRoutine(std::string_view name, const Value& arg = {});  // a registered routine method
    void stopRoutine(std::string_view name);                          // every running instance of that name
    void stopAllRoutines();
    int runningRoutines(std::string_view name) const;

    // Delayed calls of a registered method, on scaled game time.
    void callLater(std::string_view method, float seconds);
    void callRepeating(std::string_view method, float firstDelay, float interval);
    void cancelCalls(std::string_view method = {});
    bool hasPendingCall(std::string_view method = {}) const;

    // Calls a registered method by name with an optional argument; false when it does not exist.
    bool invokeMethod(std::string_view method, const Value& arg = {});
    bool hasMethod(std::string_view method) const;

    // Hooks. Each has an empty default.
    virtual void created() {}
    virtual void switchedOn() {}
    virtual void beforeFirstFrame() {}
    virtual void everyFrame() {}
    virtual void triggerEntered(Collider&) {}
    virtual void triggerLeft(Collider&) {}
    virtual void switchedOff() {}
    virtual void destroyed() {}
    virtual void overlayPass(Overlay&) {}

protected:
    // For behaviours whose per-frame hook does nothing (colliders, displays): the frame loop then
    // skips them, so thousands of them cost nothing per frame. Call it from the constructor.
    void withoutFrameHook() { frameHook_ = false; }

private:
    friend class World;
    friend class TemplateInstantiator;
    bool enabled_ = true;
    bool createdDone_ = false;
    bool onState_ = false;  // the switched-on hook ran and no switched-off hook since
    bool started_ = false;  // before-first-frame ran
    bool startQueued_ = false;
    int updateSlot_ = -1;  // index in the World's per-frame list, -1 when not in it
    bool inOverlayList_ = false;
    bool frameHook_ = true;
};

}  // namespace gg

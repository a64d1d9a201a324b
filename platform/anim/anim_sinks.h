// Where an animator's output goes: sampled part poses and fired clip events. The scene component
// implements both (applying poses to child objects, calling methods by name); tests record them.
#pragma once
#include <string_view>

#include "platform/anim/controller_data.h"

namespace gg {

class PoseSink {
public:
    virtual ~PoseSink() = default;
    // `value` is a position, Euler angles in degrees, or a scale, for the part at `partPath`.
    virtual void applyPose(std::string_view partPath, AnimProperty property, const vec3& value) = 0;
};

class EventSink {
public:
    virtual ~EventSink() = default;
    // Called during AnimatorState::advance; it may set flags and triggers or play a state on the same
    // animator, but must not destroy it (destruction waits for the end of the frame).
    virtual void fireEvent(std::string_view method) = 0;
};

// For callers that want one of the two outputs only.
class NullPoseSink : public PoseSink {
public:
    void applyPose(std::string_view, AnimProperty, const vec3&) override {}
};
class NullEventSink : public EventSink {
public:
    void fireEvent(std::string_view) override {}
};

}  // namespace gg

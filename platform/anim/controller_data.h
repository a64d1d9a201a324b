// Animation controllers and keyframe clips as parsed data, shared read-only by every model that uses them.
//
// A controller file (JSON, in the resource store, e.g. "Animations/Unicorn"):
//   {"flags": {"isRun": false, "isHappy": false},        boolean flags and their default values
//    "triggers": ["Show", "Hide"],                         triggers (pending until a transition uses them)
//    "entry": "Idle",                                      the state played first and after a reset
//    "states": [{"name": "Run",                            unique
//                "clip": "Animations/UnicornRun",          a clip file; absent or null: a state without clip
//                "speed": 1.0,                             optional, >= 0, multiplies playback (default 1)
//                "loop": true}],                           optional, overrides the clip's own loop flag
//    "transitions": [{"from": "Idle",                      or "fromAny": true (from every state)
//                     "to": "Run",
//                     "conditions": [{"flag": "isRun", "is": true}, {"trigger": "Show"}],   all must hold
//                     "exitTime": 0.9,                     optional: waits until the state has played this
//                                                          fraction of its clip since it was entered (2.0
//                                                          is two passes of a looping clip)
//                     "canReenter": false}]}               optional: may it restart the state it leaves
//
// A clip file:
//   {"name": "UnicornRun", "length": 0.8, "loop": true,
//    "tracks": [{"path": "Body/Head",                      part path from the controller's object, "" itself
//                "property": "position",                    "position", "rotation" (Euler degrees) or "scale"
//                "mode": "linear",                         optional: "linear" (default) or "step"
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0, 0.2, 0]}]}],
//    "events": [{"time": 0.8, "method": "OffHappy"}]}
// Key times lie in 0..length and never decrease; two keys at one time make a jump. Event times lie in
// 0..length. Unknown members are refused, so that a misspelt field does not silently do nothing.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace gg {

// A malformed controller or clip. The message names the file, the state or clip, and the field.
class AnimDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AnimProperty { Position, Rotation, Scale };
enum class KeyMode { Linear, Step };

struct Keyframe {
    float time = 0;
    vec3 value{0.0f};
};

struct ClipTrack {
    std::string path;  // "" for the controller's own object
    AnimProperty property = AnimProperty::Position;
    KeyMode mode = KeyMode::Linear;
    std::vector<Keyframe> keys;  // at least one, by time
};

struct ClipEvent {
    float time = 0;
    std::string method;
};

struct ClipData {
    std::string source;  // resource path, for messages
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // by time; events at one time keep their file order
};

enum class ParameterKind { Flag, Trigger };

struct AnimParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Flag;
    bool defaultValue = false;  // flags only
};

enum class ConditionKind { FlagTrue, FlagFalse, Trigger };

struct AnimCondition {
    int parameter = 0;  // index into ControllerData::parameters
    ConditionKind kind = ConditionKind::FlagTrue;
};

struct AnimStateData {
    std::string name;
    std::shared_ptr<const ClipData> clip;  // none: the state plays nothing
    float speed = 1;
    bool loop = false;
    std::vector<int> transitions;  // indices of the transitions that may leave it, in declared order
};

struct AnimTransition {
    int from = -1;  // state index; -1 from any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    std::optional<float> exitTime;
    bool canReenter = false;
};

struct ControllerData {
    std::string source;  // resource path, for messages
    std::vector<AnimParameter> parameters;
    int entryState = 0;
    std::vector<AnimStateData> states;
    std::vector<AnimTransition> transitions;

    // Index of a state or parameter by name; -1 when there is none. Lists are short, so a scan is cheapest.
    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
};

}  // namespace gg

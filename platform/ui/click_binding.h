// A click binding set in a template: a behaviour method on a referenced object, called by name
// through the type registry with at most one constant argument. In a template:
//   {"target": {"ref": "Stars/Star3"}, "method": "Stars", "argument": 3}
// "component" may name the behaviour type when several on the target have the method (otherwise the
// first one that has it is called); "argument" is an int (a whole number), a float (a number with a
// point), a bool or a text, and may be left out.
#pragma once
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/value.h"

namespace gg {

class Behaviour;
class SceneObject;

struct ClickBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    Value argument;

    // The behaviour the call goes to, or none (target gone, or no such behaviour or method).
    Behaviour* receiver() const;
};

// Checks the binding when the template loads: the target exists and has a behaviour with the method.
template <>
struct FieldCodec<ClickBinding> {
    static void read(const nlohmann::json& j, ClickBinding& out, LoadContext& ctx);
};

}  // namespace gg

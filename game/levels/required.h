// Checked access to the scene references that content sets on the level and runner behaviours: a
// missing or destroyed one raises an error naming the object, the class and the field, instead of
// crashing the frame.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/framework/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace gallop {

// A scene reference that content left unset, or whose target is gone.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void ThrowMissing(const Component& owner, std::string_view field) {
    throw MissingReference("'" + owner.object().path() + "': " + owner.typeName() + "." + std::string(field) +
                           " is not set or no longer exists");
}

template <class T>
T& Required(const Ref<T>& ref, const Component& owner, std::string_view field) {
    if (T* t = ref.get()) return *t;
    ThrowMissing(owner, field);
}

// The component T on a referenced object; an error names the object and what was looked for.
template <class T>
T& RequiredOn(SceneObject& obj, std::string_view what) {
    if (T* t = obj.getComponent<T>()) return *t;
    throw MissingReference("'" + obj.path() + "' has no " + std::string(what));
}

}  // namespace gallop

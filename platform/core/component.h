// Components sit on scene objects. Behaviours (behaviour.h) are the components with hooks.
#pragma once
#include <string>

#include "platform/core/ref.h"

namespace gg {

class SceneObject;
class World;
struct TypeInfo;

class Component : public Referable {
public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    World& world() const;
    // The registered type of this component (its run-time class), or none for unregistered classes.
    const TypeInfo* typeInfo() const;
    std::string typeName() const;
    bool isDestroyed() const { return destroyed_; }

    // Shortcuts to the object's components.
    template <class T>
    T* getComponent() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    friend class TemplateInstantiator;
    SceneObject* object_ = nullptr;
    // Looked up once the component is whole (attached): sorting and hook checks ask for it every
    // frame, and the registry finds it by hashing the class's name.
    const TypeInfo* typeInfo_ = nullptr;
    bool typeInfoKnown_ = false;
    bool destroyed_ = false;
};

}  // namespace gg

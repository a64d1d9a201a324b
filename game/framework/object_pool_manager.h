// ObjectPoolManager: pools of reusable effect objects, one per template of `templateList`, each kept
// under its own child container of the manager (container i holds the objects of template i). Asking
// a pool for an object returns a free one or makes a new one when every object of it is busy; pools
// only grow, and the pool never destroys its objects.
#pragma once
#include <string>
#include <vector>

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "game/framework/manager_base.h"
#include "game/framework/object_base.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace gallop {

class ObjectPoolManager : public ManagerBase {
public:
    static constexpr const char* kContainerName = "TempPool";

    // Makes a "TempPool" container for every template beyond the existing children, then lists the
    // ObjectBase objects that already sit directly under each container.
    void created() override;

    // A free object of pool `index`, or a new one made from template `index` under its container.
    // Throws ObjectPoolError for an index beyond the containers, or beyond the templates once the
    // pool has no free object, and for a template without an ObjectBase.
    ObjectBase& GetEffect(int index);
    // The same, as a T; an object that is not a T is an ObjectPoolError.
    template <class T>
    T& GetEffect(int index);

    std::vector<std::vector<Ref<ObjectBase>>> objectList;
    std::vector<TemplateRef> templateList;

private:
    [[noreturn]] void failType(const ObjectBase& got, int index) const;
};

template <class T>
T& ObjectPoolManager::GetEffect(int index) {
    static_assert(std::is_base_of_v<ObjectBase, T>, "GetEffect<T>: T must be an ObjectBase");
    ObjectBase& o = GetEffect(index);
    T* t = dynamic_cast<T*>(&o);
    if (!t) failType(o, index);
    return *t;
}

}  // namespace gallop

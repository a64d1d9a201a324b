/*
 * Hands out reusable objects by pool index and makes new ones on demand. `created` builds the
 * containers and lists their objects, so it must run before `GetEffect`. One index addresses the
 * inner list, the template and the child container alike, so the order of the manager's children
 * matters.
 */
#include "game/framework/object_pool_manager.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

GG_REGISTER(ObjectPoolManager, ManagerBase, "ObjectPoolManager") {
    t.field("templateList", &ObjectPoolManager::templateList);
}

void ObjectPoolManager::created() {
    objectList.clear();
    // With 2 children and 5 templates, indexes 0 and 1 are skipped and 2, 3 and 4 each add a
    // container.
    for (int i = 0; i < static_cast<int>(templateList.size()); ++i)
        if (i >= object().childCount()) world().createObject(kContainerName, &object());
    // Every child gets a list, even one past the last template, so `objectList` can be longer than
    // `templateList`.
    for (SceneObject* container : object().children()) {
        auto& list = objectList.emplace_back();
        for (SceneObject* o : container->children())
            if (auto* b = o->getComponent<ObjectBase>()) list.emplace_back(b);
    }
}

ObjectBase& ObjectPoolManager::GetEffect(int index) {
    // Built only for a message: a look-up that succeeds allocates nothing.
    auto where = [&] {
        return "ObjectPoolManager on '" + object().path() + "': GetEffect(" + std::to_string(index) + ")";
    };
    if (index < 0 || index >= static_cast<int>(objectList.size()))
        throw ObjectPoolError(where() + ": there are " + std::to_string(objectList.size()) + " pools");
    auto& list = objectList[index];
    // Entries whose object is gone are skipped but keep their slot. Nothing is reserved here: the
    // object counts as busy once it is shown.
    for (const Ref<ObjectBase>& entry : list)
        if (entry && entry->isFree()) return *entry;
    if (index >= static_cast<int>(templateList.size()))
        throw ObjectPoolError(where() + ": every object of the pool is busy and there are only " +
                              std::to_string(templateList.size()) + " templates to make new ones from");
    SceneObject* container = object().child(index);
    SceneObject& made = world().instantiate(templateList[index], container);
    auto* base = made.getComponent<ObjectBase>();
    if (!base) {
        world().destroyNow(made);  // a pool of objects it cannot track would only leak them
        throw ObjectPoolError(where() + ": the template '" + templateList[index].path +
                              "' has no ObjectBase");
    }
    list.emplace_back(base);
    return *base;
}

void ObjectPoolManager::failType(const ObjectBase& got, int index) const {
    throw ObjectPoolError("ObjectPoolManager on '" + object().path() + "': GetEffect(" +
                          std::to_string(index) + "): the object '" + got.object().name() + "' is a " +
                          got.typeName() + ", not the type asked for");
}

}  // namespace gallop

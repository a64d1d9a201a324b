/*
 * Builds the manager registry at creation and answers lookups from it. created publishes the
 * instance, collects the managers below the object and keys them by type name; GetManager then
 * reaches them through lookUp, which works on the shared instance. The collection happens once, so
 * managers added below the object later are not found unless both steps run again.
 */
#include "game/framework/l_manager.h"

#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"

namespace gallop {

GG_REGISTER(LManager, LBehaviour, "LManager") {
    t.order(LManager::kCreationOrder);
}

void LManager::created() {
    // Published before the managers are collected, so the registry stays reachable with its
    // earlier entries when SaveToDict throws on a duplicate.
    shared()._instance = Ref<LManager>(this);
    GetManagers();
    SaveToDict();
}

void LManager::GetManagers() {
    _managers.clear();
    for (ManagerBase* m : object().getComponentsInChildren<ManagerBase>(true)) _managers.emplace_back(m);
}

void LManager::SaveToDict() {
    _managerDict.clear();
    for (const Ref<ManagerBase>& m : _managers) {
        if (!m) continue;
        // The run-time type name is the key, so asking for a base class does not find a manager
        // registered as its subclass.
        const std::string key = m->typeName();
        if (_managerDict.count(key))
            throw ManagerRegistryError("LManager on '" + object().path() + "': a second manager of type '" +
                                       key + "' on '" + m->object().path() +
                                       "'; managers after it are not registered");
        _managerDict.emplace(key, m);
    }
}

ManagerBase& LManager::lookUp(const TypeInfo* type, const char* cppName) {
    // An unregistered class has no type info; its marked-up C++ name matches no key and shows the
    // cause in the error.
    const std::string name = type ? type->name : std::string(cppName) + " (an unregistered class)";
    LManager* reg = shared()._instance.get();
    if (!reg) throw ManagerRegistryError("GetManager<" + name + ">: no manager registry (LManager) exists");
    auto it = reg->_managerDict.find(name);
    if (it == reg->_managerDict.end())
        throw ManagerRegistryError("GetManager<" + name +
                                   ">: no such manager is registered in the LManager on '" +
                                   reg->object().path() + "'");
    // The entry outlives its manager, so the reference is tested before use.
    if (!it->second)
        throw ManagerRegistryError("GetManager<" + name + ">: the registered manager has been destroyed");
    return *it->second;
}

// Reached when the name matched but the cast to the requested type failed.
void LManager::failType(const ManagerBase& found) {
    throw ManagerRegistryError("GetManager: the manager registered as '" + found.typeName() +
                               "' is not of the type asked for");
}

}  // namespace gallop

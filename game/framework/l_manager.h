// LManager: the manager registry. One scene object holds the framework's managers below it; at its
// creation the registry collects every ManagerBase in its subtree (hidden ones too) and keys them by
// their exact run-time type name, so any code can fetch a manager with LManager::GetManager<T>().
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "game/framework/l_behaviour.h"
#include "game/framework/manager_base.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace gallop {

class LManager : public LBehaviour {
public:
    static constexpr int kCreationOrder = -50;  // before the behaviours that fetch managers at creation

    void created() override;
    // Fills _managers with the ManagerBase components of this object and its descendants, depth first.
    void GetManagers();
    // Keys _managers by type name. A second manager of one type throws; those before it stay registered.
    void SaveToDict();

    // The manager of exactly type T in the most recently created registry. Throws ManagerRegistryError
    // when there is no registry or no such manager.
    template <class T>
    static T& GetManager();

    std::vector<Ref<ManagerBase>> _managers;
    std::map<std::string, Ref<ManagerBase>> _managerDict;
    struct Shared {
        Ref<LManager> _instance;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

private:
    static ManagerBase& lookUp(const TypeInfo* type, const char* cppName);
    [[noreturn]] static void failType(const ManagerBase& found);
};

template <class T>
T& LManager::GetManager() {
    static_assert(std::is_base_of_v<ManagerBase, T>, "GetManager: T must be a ManagerBase");
    ManagerBase& m = lookUp(TypeRegistry::instance().byType(typeid(T)), typeid(T).name());
    if (T* t = dynamic_cast<T*>(&m)) return *t;
    failType(m);
}

}  // namespace gallop

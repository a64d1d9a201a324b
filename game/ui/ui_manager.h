// UIManager: the panel registry. At its creation it collects every UIPanel below the UI root "[UI]"
// (hidden ones too), keys each by its run-time class name and publishes itself as `instance`; from then
// on code shows, hides or fetches a panel by naming its class alone: UIManager::ShowPanel<T>().
#pragma once
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "game/framework/l_behaviour.h"
#include "game/ui/ui_error.h"
#include "game/ui/ui_panel.h"
#include "platform/core/ref.h"

namespace gallop {

class UIManager : public LBehaviour {
public:
    static constexpr const char* kUiRootName = "[UI]";
    static constexpr int kCreationOrder = -45;  // before the behaviours that fetch panels at creation

    std::vector<Ref<UIPanel>> panel_list;
    std::map<std::string, Ref<UIPanel>> panel_dict;
    // Set only once the dictionary is complete.
    struct Shared {
        Ref<UIManager> instance;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

    void created() override;
    // A fresh dictionary of panel_list by class name, then publishes the registry. A second panel of
    // one class throws PanelRegistryError and publishes nothing.
    void SaveToDict();

    // Throw PanelRegistryError before the registry is published and for a class that is not
    // registered (a base class of a registered panel included).
    template <class T>
    static void ShowPanel() {
        lookUp(typeid(T), "ShowPanel").Show();
    }
    template <class T>
    static void HidePanel() {
        lookUp(typeid(T), "HidePanel").Hide();
    }
    // The registered panel, which must be exactly of class T.
    template <class T>
    static T& GetPanel() {
        static_assert(std::is_base_of_v<UIPanel, T>, "GetPanel<T>: T must be a UIPanel");
        UIPanel& p = lookUp(typeid(T), "GetPanel");
        if (typeid(p) != typeid(T)) failType(p, typeid(T));
        return static_cast<T&>(p);
    }
    // The registered panel of class T, or none (no registry, or no such panel); never throws.
    template <class T>
    static T* FindPanel() {
        UIPanel* p = find(typeid(T));
        return p && typeid(*p) == typeid(T) ? static_cast<T*>(p) : nullptr;
    }

private:
    // Fills a new panel_list from the subtree of the shown "[UI]"; throws PanelRegistryError without one.
    void GetPanel();
    static std::string keyOf(const std::type_info& type);
    static UIPanel* find(const std::type_info& type);
    static UIPanel& lookUp(const std::type_info& type, const char* what);
    [[noreturn]] static void failType(const UIPanel& found, const std::type_info& asked);
};

}  // namespace gallop

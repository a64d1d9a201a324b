/*
 * Gathers the panels under the UI root into a list, indexes them by class name and answers static
 * look-ups through the shared instance. Creation runs GetPanel and then SaveToDict, which sets the
 * instance as its last step, so an exception in either leaves this manager unpublished. Look-ups
 * turn a C++ type into a key with keyOf, which must yield the same string as the panel's typeName.
 * find reports failure as null, while lookUp throws with the calling operation's name in the
 * message.
 */
#include "game/ui/ui_manager.h"

#include "game/framework/array_extend.h"
#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

GG_REGISTER(UIManager, LBehaviour, "UIManager") {
    t.order(UIManager::kCreationOrder);
}

void UIManager::created() {
    GetPanel();
    SaveToDict();
}

void UIManager::GetPanel() {
    SceneObject* root = world().findByName(kUiRootName);
    if (!root)
        throw PanelRegistryError("UIManager on '" + object().path() +
                                 "': there is no shown scene object named '" + kUiRootName +
                                 "'; no panel registry is published");
    auto found = ArrayExtend::ChangeToList(root->getComponentsInChildren<UIPanel>(true));
    panel_list.assign(found.begin(), found.end());
}

void UIManager::SaveToDict() {
    panel_dict.clear();
    for (const Ref<UIPanel>& p : panel_list) {
        if (!p) continue;
        const std::string key = p->typeName();
        // emplace leaves an existing entry alone and reports false, which is how a duplicate
        // shows. Keys are run-time classes, so two different classes derived from one base do not
        // clash.
        if (!panel_dict.emplace(key, p).second)
            throw PanelRegistryError("UIManager on '" + object().path() + "': a second panel of class '" +
                                     key + "' on '" + p->object().path() +
                                     "'; no panel registry is published");
    }
    shared().instance = Ref<UIManager>(this);
}

std::string UIManager::keyOf(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::instance().byType(type);
    // The suffix ends up in lookUp's message, which tells an unregistered class from a panel that
    // is merely absent.
    return info ? info->name : std::string(type.name()) + " (an unregistered class)";
}

UIPanel* UIManager::find(const std::type_info& type) {
    UIManager* reg = shared().instance.get();
    if (!reg) return nullptr;
    auto it = reg->panel_dict.find(keyOf(type));
    // A destroyed panel's entry stays in the dictionary with an empty Ref, so it gives null just
    // like a missing one.
    return it == reg->panel_dict.end() ? nullptr : it->second.get();
}

UIPanel& UIManager::lookUp(const std::type_info& type, const char* what) {
    const std::string key = keyOf(type);
    UIManager* reg = shared().instance.get();
    if (!reg)
        throw PanelRegistryError(std::string(what) + "<" + key +
                                 ">: no panel registry (UIManager) is published");
    auto it = reg->panel_dict.find(key);
    if (it == reg->panel_dict.end())
        throw PanelRegistryError(std::string(what) + "<" + key + ">: no such panel is registered under '" +
                                 kUiRootName + "'");
    if (!it->second)
        throw PanelRegistryError(std::string(what) + "<" + key +
                                 ">: the registered panel has been destroyed");
    return *it->second;
}

void UIManager::failType(const UIPanel& found, const std::type_info& asked) {
    throw PanelRegistryError("GetPanel<" + keyOf(asked) + ">: the panel registered under that name is a '" +
                             found.typeName() + "'");
}

}  // namespace gallop

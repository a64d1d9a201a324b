#include "game/economy/coin_amount_panel.h"

#include <stdexcept>

#include "game/economy/coin_manager.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(CoinAmountPanel, UIPanel, "CoinAmountPanel") {
    t.method("UpdateCoinText", &CoinAmountPanel::UpdateCoinText);
}

namespace {
template <class T>
T* at(SceneObject& panel, const char* path, const char* what) {
    SceneObject* o = panel.findPath(path);
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c)
        throw std::runtime_error("CoinAmountPanel on '" + panel.path() + "': no " + what + " at '" + path +
                                 "'");
    return c;
}
}  // namespace

void CoinAmountPanel::created() {
    UIPanel::created();
    coinText = Ref<UiText>(at<UiText>(object(), kTextPath, "text label"));
    coinImg = Ref<UiImage>(at<UiImage>(object(), kIconPath, "image"));
    CoinManager::OnCoinChanged(this, &CoinAmountPanel::UpdateCoinText);
}

void CoinAmountPanel::UpdateCoinText(std::string coin) {
    if (UiText* t = coinText.get()) t->setText(std::move(coin));
}

}  // namespace gallop

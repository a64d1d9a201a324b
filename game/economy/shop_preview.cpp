/*
 * Polls the equipped item ids and the manager's sprites every frame and copies the result into
 * three image slots, so equipping needs no notification. The order of the slots array must match
 * the order of the ids from EquippedLook::ShownItems().
 */
#include "game/economy/shop_preview.h"

#include "game/economy/equipped_look.h"
#include "game/economy/shop_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg::Zub {

GG_REGISTER(ShopPreview, Behaviour, "Zub.ShopPreview") {
    t.field("headSlot", &ShopPreview::headSlot)
        .field("backSlot", &ShopPreview::backSlot)
        .field("extraSlot", &ShopPreview::extraSlot);
}

void ShopPreview::everyFrame() {
    const auto shown = EquippedLook::ShownItems();
    ShopManager* m = ShopManager::Instance.get();
    const std::array<UiImage*, 3> slots{headSlot.get(), backSlot.get(), extraSlot.get()};
    for (size_t t = 0; t < slots.size(); ++t) {
        UiImage* slot = slots[t];
        if (!slot) continue;
        const int id = shown[t];
        // A missing manager, a negative id, an id past the last sprite or an empty sprite all hide
        // the slot.
        const bool has = m && id >= 0 && static_cast<size_t>(id) < m->sprites.size() &&
                         m->sprites[static_cast<size_t>(id)];
        slot->object().setActive(has);
        if (has) slot->setSprite(m->sprites[static_cast<size_t>(id)]);
    }
}

}  // namespace gg::Zub

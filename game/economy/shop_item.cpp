/*
 * Decides how a shop item is locked and carries out video unlocks, purchases and equipping.
 * VideoComplete and Purchase change a draft of the item list and commit it through a
 * SaveTransaction, so a failed save leaves the live items alone.
 */
#include "game/economy/shop_item.h"

#include <gmpxx.h>

#include <string>

#include "game/economy/coin_manager.h"
#include "game/economy/shop_error.h"
#include "game/economy/shop_manager.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"

namespace gg::Zub {

GG_ENUM(ItemType, {"Type1", 0}, {"Type2", 1}, {"Type3", 2});
GG_ENUM(ShopItemLockState, {"LevelLock", 0}, {"VideoLock", 1}, {"PriceLock", 2}, {"UnLock", 3});

namespace {
// Turns a missing manager into an error naming the calling method.
ShopManager& manager(const char* what) {
    if (ShopManager* m = ShopManager::Instance.get()) return *m;
    throw ShopError(std::string("ShopItem.") + what + ": there is no shop manager");
}
}  // namespace

// The order ranks the locks: an item with level 3 and price 500 reports LevelLock, and its price
// shows only once no level or video lock applies.
ShopItemLockState ShopItem::LockState() const {
    if (unLockLevel > 1) return ShopItemLockState::LevelLock;
    if (videoCount != 0) return ShopItemLockState::VideoLock;
    if (price != 0) return ShopItemLockState::PriceLock;
    return ShopItemLockState::UnLock;
}

// The id indexes the sprite list; one outside it gives null.
std::shared_ptr<const Sprite> ShopItem::ItemSprite() const {
    const auto& sprites = manager("ItemSprite").sprites;
    if (id < 0 || static_cast<size_t>(id) >= sprites.size()) return nullptr;
    return sprites[static_cast<size_t>(id)];
}

void ShopItem::VideoComplete() {
    if (videoCount <= 0) return;
    ShopManager& shop = manager("VideoComplete");
    ShopItemList draft = shop.Draft();
    // The id is also the position in the draft, and at() throws if it is out of range.
    ShopItem& next = *draft.at(static_cast<size_t>(id));
    --next.videoCount;
    // The last video unlocks and equips in the same save: a count of 1 drops to 0, while 3 only
    // drops to 2.
    const bool equip = next.videoCount == 0;
    if (equip) shop.EquipInDraft(draft, id);
    SaveTransaction save("the video reward of item " + std::to_string(id));
    shop.StageDraft(save, std::move(draft));
    if (!save.commit()) return;
    Log::info("视频奖励 " + std::to_string(id));
    if (equip) Log::info("装备 " + std::to_string(id));
}

bool ShopItem::Purchase() {
    ShopManager& shop = manager("Purchase");
    // Checked before paying, so that coins are never taken for an item that cannot be equipped.
    if (!shop.GetItemById(id))
        throw ShopError("ShopItem.Purchase: item " + std::to_string(id) + " is not in the shop");
    const mpz_class coin = CoinManager::Coin();
    if (coin < price) {
        Log::info("购买 " + std::to_string(id) + "失败|金币不足 " + std::to_string(price));
        return false;
    }
    // The coins and the item are saved together, or neither is.
    const int32_t paid = price;
    // With 700 coins and a price of 500, the save holds 200 coins, a price of 0 and the item
    // equipped. The zero price is what marks it as bought for LockState.
    ShopItemList draft = shop.Draft();
    draft.at(static_cast<size_t>(id))->price = 0;
    shop.EquipInDraft(draft, id);
    SaveTransaction save("the purchase of item " + std::to_string(id));
    CoinManager::StageCoin(save, coin - paid);
    shop.StageDraft(save, std::move(draft));
    if (!save.commit()) return false;
    Log::info("购买 " + std::to_string(id) + "成功|消耗 " + std::to_string(paid));
    Log::info("装备 " + std::to_string(id));
    return true;
}

void ShopItem::Equipe() {
    Log::info("装备 " + std::to_string(id));
    manager("Equipe").EquipItem(id);
}

}  // namespace gg::Zub

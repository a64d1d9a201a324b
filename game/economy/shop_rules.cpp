/*
 * Answers lock and price questions by combining an item's record with the stored level and the
 * coin count, without writing to the item. ShopVideoService keeps one class-wide player that
 * Play() calls through.
 */
#include "game/economy/shop_rules.h"

#include "game/economy/coin_manager.h"
#include "platform/runtime/engine.h"
#include "platform/store/pref_store.h"

namespace gg::Zub {

ShopVideoService::Player ShopVideoService::player_;

int PlayerLevel() {
    return prefs().getInt("LevelNumber", 1);
}

bool LevelLockOpen(const ShopItem& item) {
    return item.unLockLevel <= 1 || PlayerLevel() >= item.unLockLevel;
}

ShopItemLockState ShownLockState(const ShopItem& item) {
    const ShopItemLockState own = item.LockState();
    // With unlock level 5, price 300 and no videos, a level-locked item stays LevelLock at level 4
    // and becomes PriceLock at level 5. A nonzero video count would win over the price.
    if (own != ShopItemLockState::LevelLock || !LevelLockOpen(item)) return own;
    if (item.videoCount != 0) return ShopItemLockState::VideoLock;
    if (item.price != 0) return ShopItemLockState::PriceLock;
    return ShopItemLockState::UnLock;
}

bool CanAfford(const ShopItem& item) {
    return CoinManager::Coin() >= item.price;
}

void ShopVideoService::Install(Player player) {
    player_ = std::move(player);
}

bool ShopVideoService::Available() {
    return static_cast<bool>(player_);
}

bool ShopVideoService::Play(std::function<void()> watched) {
    if (!player_) return false;
    // True means the request was handed over, not that the video was watched; only the callback
    // tells that.
    player_(std::move(watched));
    return true;
}

void ShopVideoService::ResetStatics() {
    player_ = nullptr;
}

}  // namespace gg::Zub

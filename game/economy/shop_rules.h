// The shop's rules beyond an item's own record. A level lock opens once the player's level has
// reached the item's unlock level (the record keeps its unlock level as saved; only what it means
// changes). Whether the wallet covers a price. Rewarded videos go through a player that the
// platform installs; the desktop has none, so a video item says so instead of counting a video that
// nobody watched.
#pragma once
#include <functional>

#include "game/economy/shop_item.h"

namespace gg::Zub {

// The player's level as the level manager stores it ("LevelNumber", 1 when unset).
int PlayerLevel();
bool LevelLockOpen(const ShopItem& item);
// The lock state the shop shows and acts on: the item's own, with an opened level lock passed by.
ShopItemLockState ShownLockState(const ShopItem& item);
bool CanAfford(const ShopItem& item);

class ShopVideoService {
public:
    // Plays one rewarded video and calls `watched` once it has been watched to the end.
    using Player = std::function<void(std::function<void()> watched)>;
    static void Install(Player player);
    static bool Available();
    // Plays through the installed player; false (and nothing happens) without one.
    static bool Play(std::function<void()> watched);
    static void ResetStatics();

private:
    static Player player_;
};

}  // namespace gg::Zub

// ShopItem: one entry of the shop, a plain record whose six public fields are saved, with the rules
// that read and change it: its lock state, its picture, a watched video, a purchase and equipping.
// The item types and lock states are 32-bit enumerations whose values are stored in the save.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/media/sprite.h"

namespace gg::Zub {

enum class ItemType : int32_t { Type1 = 0, Type2 = 1, Type3 = 2 };
inline constexpr ItemType kItemTypes[] = {ItemType::Type1, ItemType::Type2, ItemType::Type3};

enum class ShopItemLockState : int32_t { LevelLock = 0, VideoLock = 1, PriceLock = 2, UnLock = 3 };

class ShopItem {
public:
    int32_t id = 0;           // position in the master list and index of the picture
    int32_t price = 0;        // coins still to pay; 0 when free or bought
    int32_t unLockLevel = 0;  // above 1 locks the item by level
    int32_t videoCount = 0;   // videos still to watch
    bool equiped = false;     // the equipped item of its type
    ItemType type = ItemType::Type1;

    bool operator==(const ShopItem&) const = default;

    // Level lock first, then videos, then price.
    ShopItemLockState LockState() const;
    // sprites[id] of the shop manager, or none when the manager has no picture at that index.
    std::shared_ptr<const Sprite> ItemSprite() const;
    // Counts one watched video; the last one equips the item. Nothing happens with no videos left, or
    // when the save fails (logged).
    void VideoComplete();
    // Pays the price from the coin wallet and equips, the coins and the item saved in one commit; false
    // (and nothing changes) when coins are short or the save fails (logged).
    bool Purchase();
    // Logs the equip line and equips this item through the shop manager.
    void Equipe();
};

}  // namespace gg::Zub

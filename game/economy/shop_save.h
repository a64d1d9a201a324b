// The shop's save: the whole item list as one compact JSON array, one object per item with the
// members "id", "price", "unLockLevel", "videoCount" (integers), "equiped" (true or false) and
// "type" (the ItemType value 0, 1 or 2), in that order. Reading is strict: anything else is an
// error that names the item and the member, so a damaged save is never half-read.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/shop_error.h"
#include "game/economy/shop_item.h"

namespace gg::Zub {

using ShopItemList = std::vector<std::shared_ptr<ShopItem>>;

class ShopSave {
public:
    static std::string Write(const ShopItemList& items);
    // Empty text reads as an empty list. Throws ShopError for text that is not JSON (white space only
    // included), not an array (JSON null included), or holds an item with a missing, mistyped or
    // out-of-range member.
    static ShopItemList Read(std::string_view text);
};

}  // namespace gg::Zub

// ShopManager: the shop's one manager. At its creation it merges the XML catalogue shipped with the
// game into the player's saved item states, fills one list per item type and saves the merged list
// as JSON under "SHOP_PREF_KEY"; after that every change to an item is saved at once, and a showing
// shop screen is redrawn.
//
// A change is made on a draft (copies of the items), saved, and only then copied into the live items,
// so that an item never changes in memory unless its save (and the coins paid for it) committed.
//
// A save that cannot be read (not JSON, not an array, an item that is malformed, or an integer where
// the text belongs) is left in the store as it is:
// the error is logged, the session runs on the catalogue, and the damaged text is only replaced at
// the player's first change, after a copy of it has been put under SHOP_DAMAGED_PREF_KEY.
#pragma once
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <vector>

#include "game/economy/save_transaction.h"
#include "game/economy/shop_error.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_save.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/media/sprite.h"

namespace gg::Zub {

class ShopPanel;

class ShopManager : public Behaviour {
public:
    static constexpr int kCreationOrder = -10;  // before the screens and demos that read its lists

    static Ref<ShopManager> Instance;
    static constexpr const char* SHOP_PREF_KEY = "SHOP_PREF_KEY";
    // Where a damaged save is kept once the player's first change replaces it.
    static constexpr const char* SHOP_DAMAGED_PREF_KEY = "SHOP_PREF_KEY_DAMAGED";

    ShopItemList shopItems;                          // the master list, in catalogue order; owns the items
    std::map<ItemType, ShopItemList> shopItemsDict;  // the same items by type, in master-list order
    TextAsset initXmlAsset;                          // the catalogue
    std::vector<std::shared_ptr<const Sprite>> sprites;  // item pictures by id
    Ref<ShopPanel> shopPanel;                            // redrawn after each save; may be absent

    // InitItemsDict, LoadFromLocal, InitItems, SaveShop.
    void created() override;

    void InitItemsDict();
    // The saved list (empty when there is none). A save that cannot be read gives an empty list too,
    // with the error logged and the stored text kept.
    void LoadFromLocal();
    // The item elements of the catalogue: the children of its root element. Throws ShopError naming
    // the catalogue for text that is not XML or has no root element.
    std::vector<pugi::xml_node> GetInitXmlNodes();
    // One catalogue entry. Throws ShopError naming the catalogue, the entry and the attribute that is
    // missing or malformed.
    std::shared_ptr<ShopItem> InitItem(pugi::xml_node itemNode);
    // Appends the catalogue items beyond the save's length and fills the per-type lists.
    void InitItems();
    // Writes the whole list under SHOP_PREF_KEY, then redraws the shop screen when it is showing.
    void SaveShop();

    // Copies of the items, in master-list order, to change and then save with StageDraft.
    ShopItemList Draft() const;
    // The equip rule on a draft: the first equipped item of the item's type (in this shop's per-type
    // list) is unequipped, the item equipped. Throws ShopError for an id outside the list.
    void EquipInDraft(ShopItemList& draft, int id);
    // Saves `draft` as a part of `save`; once the save commits, the live items take its values and a
    // showing shop screen is redrawn.
    void StageDraft(SaveTransaction& save, ShopItemList draft);

    // The item at position `id`, or none when `id` is outside the list.
    ShopItem* GetItemById(int id);
    // Unequips the first equipped item of the item's type, equips the item and saves. Throws ShopError
    // for an id outside the list.
    void EquipItem(int id);
    // The live master list.
    ShopItemList& GetAllItemList() { return shopItems; }
    // For each type in order, all its items in master-list order (a type named twice comes twice).
    ShopItemList GetItemListByType(std::span<const ItemType> types);
    ShopItemList GetItemListByType(std::initializer_list<ItemType> types) {
        return GetItemListByType(std::span<const ItemType>(types.begin(), types.size()));
    }

    // The edit-time look-up of the editor: when `shopPanel` is unset, the first ShopPanel among the
    // children (hidden ones too) of the scene's first canvas; a failing look-up is logged.
    void OnValidate();

    // True while the stored save could not be read and has not been replaced yet.
    bool saveDamaged() const { return _saveDamaged; }

    // For tests and tools: forgets the manager.
    static void ResetStatics();

private:
    std::string catalogueName() const;

    pugi::xml_document _catalogue;
    bool _saveDamaged = false;
    std::string _damagedText;
};

}  // namespace gg::Zub

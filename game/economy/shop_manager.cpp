/*
 * Keeps the live shop items, fills them from the stored save and the catalogue, and lets a drafted
 * change reach memory only after it is saved. Start-up runs in a fixed order: empty the per-type
 * lists, read the save, append the catalogue's extra entries, save. A later change copies the
 * items, edits the copies, stages them in a save transaction, and has the commit callback write
 * them back into the live objects. The master list and the per-type lists share those objects, so
 * they are updated in place.
 */
#include "game/economy/shop_manager.h"

#include <algorithm>

#include "game/economy/shop_panel.h"
#include "game/economy/shop_rules.h"
#include "game/framework/string_extend.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"

namespace gg::Zub {

Ref<ShopManager> ShopManager::Instance;

void ShopManager::ResetStatics() {
    ShopVideoService::ResetStatics();
    Instance.reset();
}

void ShopManager::created() {
    Instance = Ref<ShopManager>(this);
    InitItemsDict();
    LoadFromLocal();
    InitItems();
    // A damaged save stays as it is until the player changes something.
    if (!_saveDamaged) SaveShop();
}

// Each type gets an empty list and old lists are dropped, because InitItems only appends.
void ShopManager::InitItemsDict() {
    shopItemsDict.clear();
    for (ItemType t : kItemTypes) shopItemsDict[t] = {};
}

void ShopManager::LoadFromLocal() {
    if (prefs().kindOf(SHOP_PREF_KEY) == PrefKind::Int) {
        // Not a save this shop wrote; the store keeps it aside at the first change.
        shopItems.clear();
        _saveDamaged = true;
        // Empty text tells StageDraft that it has nothing to copy aside itself.
        _damagedText.clear();
        Log::error(std::string("ShopManager: the save under \"") + SHOP_PREF_KEY + "\" is an integer (" +
                   std::to_string(prefs().getInt(SHOP_PREF_KEY)) +
                   "), not text; this session runs on the catalogue and the stored value is kept until the "
                   "next change");
        return;
    }
    const std::string text = prefs().getString(SHOP_PREF_KEY, "");
    try {
        shopItems = ShopSave::Read(text);
    } catch (const ShopError& e) {
        // Read threw before the assignment, so the list is emptied here to let InitItems take its
        // items from the catalogue.
        shopItems.clear();
        _saveDamaged = true;
        _damagedText = text;
        Log::error(std::string("ShopManager: the save under \"") + SHOP_PREF_KEY + "\" cannot be read (" +
                   e.what() +
                   "); this session runs on the catalogue and the stored text is kept until the next change");
    }
}

std::string ShopManager::catalogueName() const {
    return "shop catalogue '" + (initXmlAsset.name.empty() ? std::string("(none)") : initXmlAsset.name) + "'";
}

std::vector<pugi::xml_node> ShopManager::GetInitXmlNodes() {
    if (initXmlAsset.name.empty() && initXmlAsset.text.empty())
        throw ShopError("ShopManager on '" + object().path() + "': no catalogue is set (initXmlAsset)");
    // The returned nodes are handles into _catalogue and become invalid at the next reset, which
    // is why the document is a member and not a local.
    _catalogue.reset();
    // Declarations and comments before the root are not kept as nodes, so the first node is the root.
    const pugi::xml_parse_result r = _catalogue.load_buffer(
        initXmlAsset.text.data(), initXmlAsset.text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r)
        throw ShopError(catalogueName() + ": not well-formed XML at byte " + std::to_string(r.offset) + ": " +
                        r.description());
    const pugi::xml_node root = _catalogue.first_child();
    if (root.type() != pugi::node_element) throw ShopError(catalogueName() + ": no root element");
    std::vector<pugi::xml_node> nodes;
    // Child nodes are collected whatever their kind, so stray text counts as an entry, and
    // InitItem rejects it when it gets there.
    for (pugi::xml_node n : root.children()) nodes.push_back(n);
    return nodes;
}

std::shared_ptr<ShopItem> ShopManager::InitItem(pugi::xml_node itemNode) {
    int position = 0;
    // Counts the siblings before the node: the third entry has two, so its position is 2.
    for (pugi::xml_node s = itemNode.previous_sibling(); s; s = s.previous_sibling()) ++position;
    const std::string where = catalogueName() + ": entry " + std::to_string(position);
    if (itemNode.type() != pugi::node_element) throw ShopError(where + " is not an element");
    const std::string entry = where + " <" + itemNode.name() + ">";
    // The field's type picks the conversion; a conversion error is thrown again with the entry and
    // attribute added, so the message leads to the spot in the catalogue.
    auto read = [&]<class T>(const char* attribute, T& out) {
        const pugi::xml_attribute a = itemNode.attribute(attribute);
        if (!a) throw ShopError(entry + ": attribute '" + attribute + "' is missing");
        try {
            out = StringExtend::ToT<T>(a.value());
        } catch (const std::exception& e) {
            throw ShopError(entry + ": attribute '" + attribute + "': " + e.what());
        }
    };
    auto item = std::make_shared<ShopItem>();
    read("id", item->id);
    read("price", item->price);
    read("unlocklevel", item->unLockLevel);
    read("videocount", item->videoCount);
    read("equiped", item->equiped);
    read("type", item->type);
    // The id is the item's position and the index of its picture.
    if (item->id != position)
        throw ShopError(entry + ": attribute 'id' is " + std::to_string(item->id) +
                        ", but the entry is at position " + std::to_string(position));
    if (item->price < 0) throw ShopError(entry + ": attribute 'price' is negative");
    if (item->videoCount < 0) throw ShopError(entry + ": attribute 'videocount' is negative");
    return item;
}

// Saved items win over the catalogue. With 12 saved items and 15 entries, items 0 to 11 keep their
// saved values and only entries 12 to 14 are parsed, so a changed price in entry 3 does not reach
// an existing save.
void ShopManager::InitItems() {
    const std::vector<pugi::xml_node> nodes = GetInitXmlNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i >= shopItems.size()) shopItems.push_back(InitItem(nodes[i]));
        shopItemsDict[shopItems[i]->type].push_back(shopItems[i]);
    }
}

void ShopManager::SaveShop() {
    SaveTransaction save("the shop");
    StageDraft(save, Draft());
    save.commit();
}

ShopItemList ShopManager::Draft() const {
    ShopItemList draft;
    draft.reserve(shopItems.size());
    // Copies the items, not the pointers; shared pointers would let an edit reach the live items
    // before the save.
    for (const auto& item : shopItems) draft.push_back(std::make_shared<ShopItem>(*item));
    return draft;
}

void ShopManager::EquipInDraft(ShopItemList& draft, int id) {
    ShopItem* item = GetItemById(id);
    if (!item || static_cast<size_t>(id) >= draft.size())
        throw ShopError("ShopManager.EquipItem: no item " + std::to_string(id) + " (the shop holds " +
                        std::to_string(shopItems.size()) + ")");
    // The live per-type list gives the order; the draft holds the values.
    for (const auto& other : shopItemsDict[draft[static_cast<size_t>(id)]->type]) {
        // Compares pointers, so items with equal values are not confused; the position found is
        // also the item's place in the draft.
        const auto at = std::find(shopItems.begin(), shopItems.end(), other);
        ShopItem& drafted = *draft[static_cast<size_t>(at - shopItems.begin())];
        if (drafted.equiped) {
            drafted.equiped = false;
            break;
        }
    }
    // Must follow the loop, which may just have unequipped this very item if it was already
    // equipped.
    draft[static_cast<size_t>(id)]->equiped = true;
}

void ShopManager::StageDraft(SaveTransaction& save, ShopItemList draft) {
    const bool damaged = _saveDamaged;
    // A damaged text is copied aside here; an integer the store keeps aside itself.
    const std::string damagedText = _damagedText;
    const std::string aside = damaged ? prefs().asideKey(SHOP_PREF_KEY) : std::string();
    // The JSON is built here, before the draft is moved into the callback below. The damaged text
    // and the new save go into one batch.
    save.stage([damagedText, aside, json = ShopSave::Write(draft)](PrefBatch& batch) {
        if (!damagedText.empty()) batch.setString(aside, damagedText);
        batch.setString(SHOP_PREF_KEY, json);
    });
    Ref<ShopManager> self(this);
    save.onSaved([self, damaged, aside, draft = std::move(draft)] {
        if (!self) return;
        if (damaged) {
            Log::info("ShopManager: the damaged save is kept under \"" + aside + "\"");
            // Cleared only after the commit, so after a failed save the next attempt still puts
            // the damaged text aside.
            self->_saveDamaged = false;
            self->_damagedText.clear();
        }
        // Values are assigned into the existing objects; replacing the pointers would cut off the
        // per-type lists and the views that hold them.
        for (size_t i = 0; i < draft.size() && i < self->shopItems.size(); ++i)
            *self->shopItems[i] = *draft[i];
        if (ShopPanel* panel = self->shopPanel.get(); panel && panel->isShowing) panel->UpdateInfo();
    });
}

ShopItem* ShopManager::GetItemById(int id) {
    if (id < 0 || static_cast<size_t>(id) >= shopItems.size()) return nullptr;
    return shopItems[static_cast<size_t>(id)].get();
}

// An id outside the list throws before a transaction is opened.
void ShopManager::EquipItem(int id) {
    ShopItemList draft = Draft();
    EquipInDraft(draft, id);
    SaveTransaction save("the equipping of item " + std::to_string(id));
    StageDraft(save, std::move(draft));
    save.commit();
}

ShopItemList ShopManager::GetItemListByType(std::span<const ItemType> types) {
    ShopItemList out;
    for (ItemType t : types) {
        const auto& list = shopItemsDict[t];
        // Only pointers are copied, so the result holds the live items.
        out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

void ShopManager::OnValidate() {
    if (shopPanel) return;
    try {
        const auto canvases = world().findComponents<Canvas>(true);
        if (canvases.empty()) throw ShopError("ShopManager.OnValidate: the scene has no canvas");
        shopPanel = Ref<ShopPanel>(canvases.front()->object().getComponentInChildren<ShopPanel>(true));
    } catch (const std::exception& e) {
        Log::info(e.what());
    }
}

GG_REGISTER(ShopManager, Behaviour, "Zub.ShopManager") {
    t.field("initXmlAsset", &ShopManager::initXmlAsset)
        .field("sprites", &ShopManager::sprites)
        .field("shopPanel", &ShopManager::shopPanel)
        .method("SaveShop", &ShopManager::SaveShop)
        .method("OnValidate", &ShopManager::OnValidate)
        .order(ShopManager::kCreationOrder);
}

}  // namespace gg::Zub

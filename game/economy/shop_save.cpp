#include "game/economy/shop_save.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace gg::Zub {

namespace {

// Insertion-ordered, so the members come out in field order.
using Json = nlohmann::ordered_json;

// Checks presence, kind, range and sign in that order, so the conversion at the end cannot lose
// digits. The index serves only the error text.
int32_t readInt(const Json& item, const char* member, size_t index, bool allowNegative = true) {
    const auto it = item.find(member);
    const std::string where = "item " + std::to_string(index) + ": member \"" + member + "\"";
    if (it == item.end()) throw ShopError(where + " is missing");
    // The parser keeps 1.0 and 1e3 as floating point, so they are refused here even though their
    // value is whole.
    if (!it->is_number_integer()) throw ShopError(where + " is not a whole number");
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. Read as int64_t, 18446744073709551615 would turn into -1 and slip
    // through the range test.
    if (it->is_number_unsigned()
            ? it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : (it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
               it->get<int64_t>() > std::numeric_limits<int32_t>::max()))
        throw ShopError(where + " is outside the 32-bit range");
    const auto v = static_cast<int32_t>(it->get<int64_t>());
    // A negative price would pay the player for a purchase, a negative video count never unlocks.
    if (v < 0 && !allowNegative) throw ShopError(where + " is negative (" + std::to_string(v) + ")");
    return v;
}

}  // namespace

// Does not check that ids match positions, but Read insists on it. A filtered list with ids 3 and
// 5 would be written without complaint and then refused, so pass the whole list in id order.
std::string ShopSave::Write(const ShopItemList& items) {
    Json array = Json::array();
    for (const auto& item : items) {
        Json o;
        o["id"] = item->id;
        o["price"] = item->price;
        o["unLockLevel"] = item->unLockLevel;
        o["videoCount"] = item->videoCount;
        o["equiped"] = item->equiped;
        o["type"] = static_cast<int32_t>(item->type);
        array.push_back(std::move(o));
    }
    return array.dump();
}

ShopItemList ShopSave::Read(std::string_view text) {
    // Only no text at all is no save: blanks or a JSON null are not what this shop writes.
    if (text.empty()) return {};
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        // A parse error or a number too large for a double (out_of_range); the message carries the
        // byte position.
        throw ShopError(std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_array())
        throw ShopError("expected a JSON array of items, found " + std::string(doc.type_name()));
    ShopItemList items;
    items.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const Json& o = doc[i];
        if (!o.is_object()) throw ShopError("item " + std::to_string(i) + " is not an object");
        auto item = std::make_shared<ShopItem>();
        item->id = readInt(o, "id", i);
        // Position is identity: an item elsewhere would equip and show another one.
        if (item->id != static_cast<int32_t>(i))
            throw ShopError("item " + std::to_string(i) + ": member \"id\" is " + std::to_string(item->id) +
                            ", not its position " + std::to_string(i));
        item->price = readInt(o, "price", i, false);
        item->unLockLevel = readInt(o, "unLockLevel", i);
        item->videoCount = readInt(o, "videoCount", i, false);
        const auto eq = o.find("equiped");
        if (eq == o.end()) throw ShopError("item " + std::to_string(i) + ": member \"equiped\" is missing");
        if (!eq->is_boolean())
            throw ShopError("item " + std::to_string(i) + ": member \"equiped\" is not true or false");
        item->equiped = eq->get<bool>();
        const int32_t type = readInt(o, "type", i);
        if (type < 0 || type > 2)
            throw ShopError("item " + std::to_string(i) + ": member \"type\" is " + std::to_string(type) +
                            ", not an item type (0, 1 or 2)");
        item->type = static_cast<ItemType>(type);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace gg::Zub

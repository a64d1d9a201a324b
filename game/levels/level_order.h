// The level order catalogue: the ordered list of level template names that the level manager plays
// through, set in the scene or read from "Xml/LevelOrder<orderId>" in the resource store.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_source.h"
#include "platform/core/behaviour.h"

namespace gg {

// The file format: <LevelOrder><Level id="Level1"/><Level id="Level2"/>...</LevelOrder>. Any element
// name is accepted, document order is play order, names may repeat, an element without "id" gives an
// empty name. Comments, processing instructions and white space are not entries; any other child that
// is not an element (text, a CDATA section) fails the whole load.
class LevelOrder : public Behaviour {
public:
    static constexpr const char* IdKey = "id";

    bool autoLoadOrder = false;
    int orderId = 1;
    std::vector<std::string> levelOrder;

    void created() override;
    // Replaces levelOrder from the file of the current orderId; on any failure logs a warning that
    // names the file and what is wrong, and keeps the previous list.
    void LoadXml();
};

// The names a level order file's text lists, in play order; throws std::runtime_error naming `path`
// and the fault. The game's catalogue and the level validator both read the order with it.
std::vector<std::string> ParseLevelOrder(std::string_view text, const std::string& path);
// "Xml/LevelOrder<orderId>", the file of an order in the resource store.
std::string LevelOrderPath(int orderId);
// The order `orderId` read from `assets`; throws as ParseLevelOrder, or for a missing file.
std::vector<std::string> ReadLevelOrder(AssetSource* assets, int orderId);

}  // namespace gg

// The level order catalogue: the ordered list of level template names that the level manager plays
// through, set in the scene or read from "Xml/LevelOrder<orderId>" in the resource store.
#pragma once
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

// The file format: <LevelOrder><Level id="Level1"/><Level id="Level2"/>...</LevelOrder>. Any element
// name is accepted, document order is play order, names may repeat, an element without "id" gives an
// empty name; any child that is not an element (a comment, text) fails the whole load.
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

}  // namespace gallop

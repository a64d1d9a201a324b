// EquippedLook: the shop's equipped items worn by the unicorn in every level. Each frame it finds
// the unicorns in play (the shown objects tagged "Player" and each body's "Body" with its "Head")
// and dresses them: the head piece on the head, the back piece on the back, the little extra
// floating beside. The first item of each type is the unicorn's own look and adds nothing. The
// pieces are low-poly shapes in the colours of the item's picture. A frame in which neither the worn
// items nor the scene's structure (World::structureRevision) changed does nothing.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gallop::Zub {

class EquippedLook : public Behaviour {
public:
    static constexpr int kTypes = 3;
    static constexpr const char* kPieceNames[kTypes] = {"EquippedHead", "EquippedBack", "EquippedExtra"};

    void everyFrame() override;

    // The equipped item id of each type that shows on the unicorn, or -1 for the plain look.
    static std::array<int, kTypes> ShownItems();
    // Puts the pieces of `items` on one body (its "Body" object with a "Head" child), replacing
    // pieces of other items; returns the number of pieces made.
    static int Dress(SceneObject& body, const std::array<int, kTypes>& items);

private:
    bool dressed_ = false;
    std::array<int, kTypes> dressedItems_{};
    uint64_t dressedRevision_ = 0;
};

}  // namespace gallop::Zub

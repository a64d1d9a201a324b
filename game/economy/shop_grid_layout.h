// ShopGridLayout: lays the shown children of its object (the shop screen's item views) out in rows
// of `columns` cells from the top down, centred across, each frame; hidden views leave no gap.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gallop::Zub {

class ShopGridLayout : public Behaviour {
public:
    int columns = 3;
    vec2 cellSize{300.0f, 360.0f};
    vec2 spacing{30.0f, 30.0f};
    float top = 0.0f;  // from the top edge of the object's rectangle down to the first row

    void everyFrame() override { Arrange(); }
    void Arrange();
};

}  // namespace gallop::Zub

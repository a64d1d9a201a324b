/*
 * Places the active children that have a rectangle into a centred grid, counting only those, so
 * skipped children take no cell.
 */
#include "game/economy/shop_grid_layout.h"

#include <algorithm>

#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_rect.h"

namespace gallop::Zub {

void ShopGridLayout::Arrange() {
    // At least one column, since the index is divided by it.
    const int cols = std::max(columns, 1);
    int index = 0;
    for (SceneObject* child : object().children()) {
        if (!child->activeSelf()) continue;
        UiRect* r = child->getComponent<UiRect>();
        if (!r) continue;
        const int row = index / cols, col = index % cols;
        r->anchorMin = r->anchorMax = vec2(0.5f, 1.0f);
        r->pivot = vec2(0.5f, 1.0f);
        r->sizeDelta = cellSize;
        // With the default sizes and three columns, x is -330, 0 and 330, and the second row's y
        // is -390 when top is 0.
        const float x = (col - (cols - 1) * 0.5f) * (cellSize.x + spacing.x);
        const float y = -top - row * (cellSize.y + spacing.y);
        // Written only on a difference, because this runs every frame.
        if (r->anchoredPosition() != vec2(x, y)) r->setAnchoredPosition({x, y});
        ++index;
    }
}

GG_REGISTER(ShopGridLayout, Behaviour, "Zub.ShopGridLayout") {
    t.field("columns", &ShopGridLayout::columns)
        .field("cellSize", &ShopGridLayout::cellSize)
        .field("spacing", &ShopGridLayout::spacing)
        .field("top", &ShopGridLayout::top)
        .method("Arrange", &ShopGridLayout::Arrange);
}

}  // namespace gallop::Zub

// ShopTabs: the shop screen's tabs, one per item type, so that each page holds one equipped item.
// A tab button calls ShowTab with its type's index; the chosen tab's button is highlighted. The shop
// button opens the screen on the tab shown last (the first at the start).
#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_image.h"

namespace gg::Zub {

class ShopTabs : public Behaviour {
public:
    std::vector<Ref<UiImage>> tabs;  // the tab buttons, by item type
    int current = 0;
    Color chosenColor{1.0f, 0.44f, 0.68f, 1};
    Color otherColor{1.0f, 1.0f, 1.0f, 1};

    // Shows the items of type `index` (0 .. 2) on the panel on this object.
    void ShowTab(int index);
    void ShowCurrent() { ShowTab(current); }
};

}  // namespace gg::Zub

// ShopPreview: the shop screen's picture of the unicorn wearing what is equipped: the item pictures
// of the equipped head piece, back piece and little extra sit in their slots over a drawn unicorn,
// updated as the player equips. The first item of each type is the unicorn's own look: its slot
// stays empty, as on the unicorn in the levels.
#pragma once
#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_image.h"

namespace gg::Zub {

class ShopPreview : public Behaviour {
public:
    Ref<UiImage> headSlot, backSlot, extraSlot;

    void everyFrame() override;
};

}  // namespace gg::Zub

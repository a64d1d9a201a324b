// TestScript: the framework's developer sample of the XML write helpers. Before its first frame it
// rebuilds the "Weapons" element of the text asset `xmltext` with 163 "Weapon" entries and saves the
// document as "Weapon.xml" in the persistent data folder. Its per-frame half belongs to the coin
// animations (game/economy/test_script_frame.cpp): a press of the first pointer button starts the gold
// burst from `rect` to the label `text` and counts the label up to 5000.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace gallop {

class TestScript : public Behaviour {
public:
    static constexpr int kWeaponCount = 163;
    static constexpr int kCountTarget = 5000;  // the per-frame half's count

    void beforeFirstFrame() override;
    void everyFrame() override;

    TextAsset xmltext;
    Ref<UiRect> rect;
    Ref<UiText> text;
};

}  // namespace gallop

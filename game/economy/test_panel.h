// TestPanel: a demonstration panel whose button plays sound effect 0 and flies 200 coins of type 1 from
// the panel to the coin counter's icon.
#pragma once
#include "game/framework/game_namespace.h"
#include "game/ui/ui_panel.h"

namespace gallop {

class TestPanel : public UIPanel {
public:
    static constexpr int kCoins = 200;

    void OnBtnClick();
};

}  // namespace gallop

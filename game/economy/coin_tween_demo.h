// CoinTweenDemo: a demo with one button per coin flight shape: buttons 0 to 5 start bursts of 300
// coins of types 0 to 5 from the demo's position to `targetTrans`, later buttons single coins of types
// 0, 1, ... at speed 2; each flight logs "Complete" when it is done.
#pragma once
#include <vector>

#include "game/economy/coin_tween_panel.h"
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_button.h"

namespace gallop {

class CoinTweenDemo : public Behaviour {
public:
    static constexpr int kBurstButtons = 6;
    static constexpr int kDemoCoins = 300;
    static constexpr int kSingleSpeed = 2;

    Ref<CoinTweenPanel> coinTweenPanel;
    Ref<SceneObject> targetTrans;
    std::vector<Ref<UiButton>> buttons;

    // Takes the buttons among its shown children, in hierarchy order, and gives button i its handler.
    void created() override;
    void OnClick(int index);
};

}  // namespace gallop

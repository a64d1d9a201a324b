// CoinAmountPanel: the coin counter. It shows the wallet's display text in its label "CoinText" and
// offers the coin icon "CoinText/CoinIcon" as the landing point of flying coins.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "game/ui/ui_panel.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace gallop {

class CoinAmountPanel : public UIPanel {
public:
    static constexpr const char* kTextPath = "CoinText";
    static constexpr const char* kIconPath = "CoinText/CoinIcon";

    Ref<UiText> coinText;
    Ref<UiImage> coinImg;

    // The panel's creation step, then the label and icon, then a wallet listener (owned by this panel,
    // so it stops with it) that shows the current amount at once.
    void created() override;
    void UpdateCoinText(std::string coin);
};

}  // namespace gallop

// CoinAmountPanel: the coin counter. It shows the wallet's display text in its label "CoinText" and
// offers the coin icon "CoinText/CoinIcon" as the landing point of flying coins. A rise of the wallet
// counts up to the new amount on screen, and the icon punches with each rise: the label shows what
// the wallet holds, it never credits anything.
#pragma once
#include <gmpxx.h>

#include <string>

#include "game/ui/ui_panel.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace gg {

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
    void everyFrame() override;

    static constexpr float kCountUpSeconds = 0.4f;
    static constexpr float kPunchScale = 1.3f;

private:
    mpz_class shown_ = -1;  // the amount on the label; -1 before the first
    mpz_class from_, to_;
    std::string finalText_;
    float counted_ = -1;  // seconds into the count-up; below 0 while none runs
    void punch();
};

}  // namespace gg

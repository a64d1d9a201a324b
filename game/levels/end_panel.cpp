#include "game/levels/end_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/framework/game_namespace.h"
#include "game/levels/level_manager.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace gallop {

void EndPanel::switchedOn() {
    reward_ = RewardFor(RunSignals::Current());
    payTheEnd();
    elapsed_ = 0;
    shownCoins_ = -1;
    if (SceneObject* retry = retryButton.get()) retry->setActive(!RunSignals::Current().won);
    // After a loss the two buttons stand side by side; after a win "Next level" has the middle.
    if (SceneObject* next = nextButton.get())
        if (auto* rect = next->getComponent<UiRect>())
            rect->setAnchoredPosition(vec2(RunSignals::Current().won || !retryButton ? 0.0f : kButtonOffset,
                                           rect->initialAnchoredPosition.y));
    showStars(0);
    showCoins(0);
}

// Unscaled time: the panel counts on while a slow-motion effect or a pause holds the game clock.
void EndPanel::everyFrame() {
    elapsed_ += world().time().unscaledDeltaTime;
    showStars(elapsed_);
    showCoins(elapsed_);
}

// The end pays as it shows, so that a player who closes the game on this panel keeps the coins. A win
// moves on to the next level in the same commit; after a loss the number stays until the player picks
// "Next level" (a lost level comes back after a quit). A refused commit leaves the run unpaid: the
// buttons try again.
void EndPanel::payTheEnd() {
    const RunRecord& run = RunSignals::Current();
    if (run.phase != RunPhase::Ended || run.paid) return;
    if (LevelEndCommit(reward_.coins, run.won ? LevelManager::NextLevelNumber() : 0)) RunSignals::EndPaid();
}

void EndPanel::showStars(float t) {
    for (size_t i = 0; i < stars.size(); ++i) {
        SceneObject* star = stars[i].get();
        if (!star) continue;
        const bool earned = static_cast<int>(i) < reward_.stars;
        const float since = t - kStarInterval * static_cast<float>(i);
        // Each earned star comes in with a short overshoot; the others stay as grey outlines.
        float scale = 0.8f;
        if (earned) {
            const float grow = std::clamp(since / 0.25f, 0.0f, 1.0f);
            const float settle = std::clamp((since - 0.25f) / 0.1f, 0.0f, 1.0f);
            scale = since < 0.25f ? 1.3f * grow : 1.3f - 0.3f * settle;
        }
        if (auto* rect = star->getComponent<UiRect>()) rect->setLocalScale(vec3(scale));
        if (auto* g = star->getComponent<UiGraphic>()) g->setColor(earned && since > 0 ? starOn : starOff);
    }
}

void EndPanel::showCoins(float t) {
    const float start = kStarInterval;  // with the second star, so a quick player still sees it count
    const float f = std::clamp((t - start) / kCountUpTime, 0.0f, 1.0f);
    // Ease out: the digits race at first and settle on the amount.
    const int coins = static_cast<int>(std::lround(reward_.coins * (1.0f - (1.0f - f) * (1.0f - f))));
    if (coins == shownCoins_) return;
    shownCoins_ = coins;
    if (SceneObject* text = coinText.get())
        RequiredOn<UiText>(*text, "UiText (the coins earned)").setText("+" + std::to_string(coins));
}

GG_REGISTER(EndPanel, Behaviour, "EndPanel") {
    t.field("stars", &EndPanel::stars)
        .field("coinText", &EndPanel::coinText)
        .field("retryButton", &EndPanel::retryButton)
        .field("nextButton", &EndPanel::nextButton)
        .field("starOn", &EndPanel::starOn)
        .field("starOff", &EndPanel::starOff);
}

}  // namespace gallop

/*
 * Shows the sign-in row and collects the day when the button is tapped. Show has to come first, as
 * it stores the manager that the redraw and the tap read; without one both throw. A tap signs in
 * through the manager and redraws the row, then either flies the coins and fades the panel out, or
 * hides it at once when nothing was collected.
 */
#include "game/economy/daily_reward_panel.h"

#include <algorithm>
#include <stdexcept>

#include "game/economy/coin_reward.h"
#include "game/economy/daily_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/scene_tweens.h"
#include "platform/tween/sequence.h"
#include "platform/ui/ui_group.h"

namespace gg {

GG_REGISTER(DailyRewardPanel, Behaviour, "DailyRewardPanel") {
    t.field("signInBtn", &DailyRewardPanel::signInBtn)
        .method("OnSignInBtnClick", &DailyRewardPanel::OnSignInBtnClick)
        .method("Hide", &DailyRewardPanel::Hide);
}

void DailyRewardPanel::created() {
    dailyuis.clear();
    for (DailySignUI* ui : object().getComponentsInChildren<DailySignUI>(false)) dailyuis.emplace_back(ui);
    if (UiButton* b = signInBtn.get()) b->onClick.add([this] { OnSignInBtnClick(); }, this);
}

void DailyRewardPanel::Show(DailyManager* manager) {
    dailyManager = Ref<DailyManager>(manager);
    object().setActive(true);
    if (UiGroup* group = getComponent<UiGroup>()) {
        // A fade from an earlier closing may still be lowering alpha, so it is stopped before the
        // panel is made opaque again.
        killTweens(group->object());
        group->blocksHits = true;
        group->alpha = 1;
    }
    UpdateInfo();
}

void DailyRewardPanel::UpdateInfo() {
    DailyManager* m = dailyManager.get();
    if (!m)
        throw std::runtime_error("DailyRewardPanel on '" + object().path() + "': no DailyManager opened it");
    // Stops at the shorter list: extra views are left as they are, and extra days have no view.
    const size_t n = std::min(dailyuis.size(), m->dailyClass.size());
    for (size_t i = 0; i < n; ++i)
        if (DailySignUI* ui = dailyuis[i].get()) ui->UpdateInfo(m->dailyClass[i]);
}

void DailyRewardPanel::OnSignInBtnClick() {
    DailyManager* m = dailyManager.get();
    if (!m)
        throw std::runtime_error("DailyRewardPanel on '" + object().path() + "': no DailyManager opened it");
    // Read before SignIn, which rebuilds the row: after the seventh day, index 6, todayindex
    // becomes 0 and the coins would fly from the first day's view.
    const size_t day = static_cast<size_t>(m->todayindex);
    const int32_t reward = m->SignIn();
    UpdateInfo();
    // After a failed save the day is still open, so the button stays usable.
    if (UiButton* b = signInBtn.get()) b->interactable = m->canSignIn();
    // The reward is in the wallet already; it flies from the day view it was collected on.
    if (reward > 0) {
        const SceneObject& from = day < dailyuis.size() && dailyuis[day] ? dailyuis[day]->object() : object();
        CoinReward::Show(from.position(), reward);
        // Closing: taps pass through to the screen below (the first tap of the level starts the run)
        // while the tick pops in and the panel fades.
        UiGroup& group = object().getOrAddComponent<UiGroup>();
        group.blocksHits = false;
        Ref<UiGroup> fading(&group);
        // The wait and the fade add up to kCloseDelay, the delay after which Hide runs, so the
        // panel has faded by the time it is switched off.
        Sequence fade;
        fade.appendInterval(kCloseDelay - kFadeSeconds)
            .append(tweenFloat(
                group, [fading] { return fading ? fading->alpha : 0.0f; },
                [fading](float a) {
                    if (fading) fading->alpha = a;
                },
                0.0f, kFadeSeconds));
        play(std::move(fade));
        // The text must match the name under which Hide is registered above.
        callLater("Hide", kCloseDelay);
        return;
    }
    Hide();
}

void DailyRewardPanel::Hide() {
    object().setActive(false);
}

}  // namespace gg

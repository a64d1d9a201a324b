// DailyRewardPanel: the sign-in panel with its seven day views. Its button collects today's day,
// flies the day's reward to the coin counter and closes the panel once the day's tick has popped in
// and the coins are on their way.
#pragma once
#include <vector>

#include "game/economy/daily_sign_ui.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_button.h"

namespace gg {

class DailyManager;

class DailyRewardPanel : public Behaviour {
public:
    static constexpr float kCloseDelay = 0.9f;   // seconds of game time from the sign-in to closing
    static constexpr float kFadeSeconds = 0.3f;  // the last part of it, fading out

    Ref<DailyManager> dailyManager;
    std::vector<Ref<DailySignUI>> dailyuis;
    Ref<UiButton> signInBtn;

    // Takes the day views among its shown children, in hierarchy order, and handles the button.
    void created() override;
    void Show(DailyManager* manager);
    // Day view i shows position i of the manager's row.
    void UpdateInfo();
    void OnSignInBtnClick();
    void Hide();
};

}  // namespace gg

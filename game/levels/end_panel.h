// EndPanel: the end-of-run panel's content. Shown after a win and after a loss, it reads how the run
// ended (RunSignals) and shows the stars of the stair reached one after another, counts the coins
// earned up from 0, and, after a loss, offers "Retry" beside "Next level". The coins are credited as
// it shows, with a win's next level; the buttons pay only what a refused commit left unpaid.
#pragma once
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/levels/level_reward.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace gallop {

class EndPanel : public Behaviour {
public:
    static constexpr float kStarInterval = 0.3f;    // seconds between two stars coming in
    static constexpr float kCountUpTime = 1.0f;     // seconds of the coin count-up, from the second star on
    static constexpr float kButtonOffset = 215.0f;  // "Next level" beside "Retry" after a loss

    std::vector<Ref<SceneObject>> stars;  // left to right
    Ref<SceneObject> coinText;            // "+N", counted up
    Ref<SceneObject> retryButton;         // shown after a loss only
    Ref<SceneObject> nextButton;
    Color starOn{1.0f, 0.82f, 0.2f, 1.0f};
    Color starOff{0.82f, 0.78f, 0.86f, 1.0f};

    void switchedOn() override;
    void everyFrame() override;

    const LevelReward& reward() const { return reward_; }
    int shownCoins() const { return shownCoins_; }

private:
    void payTheEnd();
    void showStars(float t);
    void showCoins(float t);

    LevelReward reward_;
    float elapsed_ = 0;
    int shownCoins_ = 0;
};

}  // namespace gallop

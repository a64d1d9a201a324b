// OnboardingHand: on the start screen, a hand that drags left and right over a track with "Drag to
// steer" under it, for a player who has never started a run, and again after two losses in a row.
// It goes as soon as the run starts; the first run is remembered ("TutorialDone").
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gg {

class OnboardingHand : public Behaviour {
public:
    static constexpr const char* kDoneKey = "TutorialDone";
    static constexpr int kLossesToShowAgain = 2;

    Ref<SceneObject> content;  // the hand, its track and the caption
    Ref<SceneObject> hand;     // moved left and right
    float travel = 220.0f;     // UI units each side of the middle
    float period = 1.6f;       // seconds for a drag there and back

    void beforeFirstFrame() override;
    void everyFrame() override;

    // Shown on the start screen of a player who has not run yet, or has just lost twice in a row.
    static bool Wanted();

private:
    float time_ = 0;
    bool remembered_ = false;
};

}  // namespace gg

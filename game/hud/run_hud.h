// RunHud: what a run shows over the level while it is on. The score against the score the top step
// asks for, a "+1" or "-1" that pops up over the runner at each pickup and floats away, and a thin bar
// that fills from the start to the finish line. It shows only while a run is on (RunSignals), reads
// the level's runner controller of either kind, and changes nothing in the run.
#pragma once
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace gg {
class PathFollower;
}  // namespace gg

namespace gallop {

class RunHud : public Behaviour {
public:
    static constexpr float kPopTime = 0.8f;    // seconds a pop stays
    static constexpr float kPopRise = 140.0f;  // screen pixels it floats up
    static constexpr int kRunnerGoal = 12;     // the score the runner's top step asks for
    static constexpr int kDressupGoal = 5;     // and the dress-up level's

    Ref<SceneObject> content;            // shown while a run is on
    Ref<SceneObject> scoreText;          // "7 / 12"
    Ref<SceneObject> progressFill;       // a UiRect whose right anchor follows the progress
    std::vector<Ref<SceneObject>> pops;  // text labels, used in turn
    Color gainColor{0.36f, 0.85f, 0.42f, 1};
    Color lossColor{1.0f, 0.33f, 0.36f, 1};

    void beforeFirstFrame() override;
    void everyFrame() override;

    // From 0 at the start to 1 at the finish line; 0 without a run.
    float progress() const { return progress_; }
    int shownScore() const { return shownScore_; }

private:
    struct Pop {
        float age = -1;  // below 0: free
        vec2 from{0.0f};
    };
    bool findRun();
    void update();
    void popAt(int change);
    void movePops(float dt);

    Ref<SceneObject> level_;
    Ref<SceneObject> runner_;  // the controller's `self`
    Ref<SceneObject> fx_;      // where pickup effects show
    Ref<PathFollower> follower_;
    float finish_ = 0;
    int goal_ = kRunnerGoal;
    int shownScore_ = 0;
    float progress_ = 0;
    std::vector<Pop> popState_;
    size_t nextPop_ = 0;
    Ref<Behaviour> controller_;
};

}  // namespace gallop

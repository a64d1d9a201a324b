// The first tap of a level: finds the level's key objects by tag, hands the view from the opening
// camera to the follow camera, gives the path follower the runner controller's run speed and sets the
// runner running. Sits on the start area, which switches itself off once the run has started.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gallop {

class TapToStart : public Behaviour {
public:
    Ref<SceneObject> startImg;    // the prompt hidden when the run starts
    Ref<SceneObject> firestCam;   // tag "FirstCam"
    Ref<SceneObject> followCam;   // a declared setting; nothing reads it
    Ref<SceneObject> u1Player;    // tag "Unicorn1"
    Ref<SceneObject> wavySpline;  // tag "WavySpline"
    Ref<SceneObject> follow;      // tag "Follow": carries the path follower
    Ref<SceneObject> player;      // tag "Player": carries the level's runner controller
    float playerMoveSpeed = 0;    // a declared setting; nothing reads it
    Ref<Animator> anim;
    Ref<SceneObject> tears;  // tag "Tears"

    void everyFrame() override;
    void StartGame();

private:
    bool PressBelongsToAPanel();
};

}  // namespace gallop

// The player controller of the runner levels. It reacts to the trigger volumes the runner enters, by
// their tag: fruit +1, mushroom -1, mud slit -1 with a splash and a one-second slowdown; every score
// change brings the unicorn's look into line (ChangeState, the transformation stages); the finish line
// and the stairs end the run in a win or a loss. Debug keys: Q (end panel), W (speed 10 while held).
//
// The runner object (`self`, tagged "Player") carries this controller, the SlideController, the body
// marker and the runner's box collider; its parent (`fatherFollow`, tagged "Follow") carries the path
// follower. The code is split over three files: this class's set-up, dispatch and pickups
// (ur_playe_controller.cpp), the stages (ur_playe_controller_stages.cpp) and the end of the run
// (ur_playe_controller_finish.cpp).
#pragma once
#include <deque>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene_object.h"

namespace gg {

class UR_PlayeController : public Behaviour {
public:
    static constexpr float kPropHideDelay = 0.76f;  // a pickup is hidden this long after its own contact
    static constexpr float kPropShrinkTime = 0.75f;
    static constexpr float kMudSlowTime = 1.0f;
    static constexpr float kDebugRunSpeed = 10.0f;

    // ---- state (the score is 0 when the level is created, never below -1)
    int totalCount = 0;
    Ref<SceneObject> prop;  // the latest fruit or mushroom eaten
    Ref<Animator> anim;     // the controller of the body now shown

    // ---- content
    Ref<SceneObject> fatherFollow;  // carries the path follower: every speed change is made there
    Ref<SceneObject> wavySpline;    // the track object; off at a loss
    float playerOriginalMoveSpeed = 0;
    float playerOnMudMoveSpeed = 0;
    Ref<SceneObject> u1Player, u1InitialMud, u1Mud, u1Horn, u1Wings;
    Ref<SceneObject> u2Player, u2Mud;
    Ref<SceneObject> u3Player, u3Mud;
    Ref<SceneObject> u4Cam;
    Ref<SceneObject> u4Player, u4Mud, u4SecondTail, u4ThirdTail;
    Ref<SceneObject> fxPos;          // where pickup and upgrade effects are placed
    Ref<SceneObject> mudExplodePos;  // where the mud splash is placed
    Ref<SceneObject> self;           // the runner object; parent of every spawned effect
    TemplateRef upgradeFX;
    Ref<SceneObject> greenGasFX;  // shown while the unicorn is muddy
    TemplateRef fruitFX, mushroomFX, mudExplodeFX, unlikeFX;
    Ref<SceneObject> stepTargetPos;  // what the stair climb moves towards; travels with fatherFollow
    float stepSpeed = 1;
    float stepHeight = 0.2f;
    Ref<SceneObject> followCam, endCam, winCam;
    Ref<SceneObject> princess, princessTears;
    Ref<Animator> princessAnim;
    Ref<SceneObject> turnAround;  // its world rotation is what the runner turns to after a loss
    Ref<SceneObject> endPos;      // what the runner is pulled towards after the finish line
    Ref<SceneObject> winPanel;    // a declared setting; the panel is reached through UIManagerNew
    Ref<SceneObject> u1Tears, u2Tears, u3Tears, u4Tears;

    // ---- hooks
    void beforeFirstFrame() override;
    void everyFrame() override;
    void triggerEntered(Collider& other) override;

    // ---- pickups and hazards
    void SetActiveFalseProp();  // hides the oldest pickup whose hide is due (a delayed call)
    void StepOnTheMud();
    void RestoreOriginalSpeed();
    Routine IEShrink();  // shrinks the pickup held in `prop` until it is hidden

    // ---- transformation stages
    void ChangeState();
    void PlayUpgradFX();

    // ---- finish line, stairs and end of run
    void StepUp();
    void GameOver();
    void GameWin();
    void Dead();
    void TurnAround();
    void ShowWinPanel();
    Routine IEMoveToMid();
    Routine IEStepUp();
    Routine IETurnAround();
    Routine IEFrameTheLoss();

private:
    void Eat(SceneObject& pickup, int change, const TemplateRef& effect, const TemplateRef* second,
             const char* logText);
    void Slit();
    void FinishLine();
    // The stair block a step trigger leads onto ("TriggerN_..." onto its sibling "StepBlockN") lights up.
    static void LightStep(const SceneObject& trigger);
    // After a loss the end camera moves beside the runner, above the step reached, looking at the runner
    // and the gate that stopped it, clear of the gates' bars.
    void FrameTheLoss();
    void PlaceLossCam(float t);  // t: how far the camera goes towards its place this frame (0..1)
    SceneObject& SpawnEffect(const TemplateRef& effect, SceneObject& at, const char* field);
    void SetFollowerSpeed(float speed);
    Animator& AnimatorOf(const Ref<SceneObject>& body, const char* field);
    SceneObject& Obj(const Ref<SceneObject>& ref, const char* field) const;
    bool Shown(const Ref<SceneObject>& ref, const char* field) const { return Obj(ref, field).isShown(); }
    void On(const Ref<SceneObject>& ref, const char* field) { Obj(ref, field).setActive(true); }
    void Off(const Ref<SceneObject>& ref, const char* field) { Obj(ref, field).setActive(false); }
    Animator& Anim();
    static void SendToGlobalEffect(World& world, const char* method);

    std::deque<Ref<SceneObject>> _propsToHide;
    vec3 _lossAhead{0, 0, 1};  // the way the runner faced when the gate stopped it, level  // eaten pickups
                               // in contact order, each hidden in turn
};

}  // namespace gg

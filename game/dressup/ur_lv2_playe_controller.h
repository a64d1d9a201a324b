// The player controller of the dress-up levels. The runner is dressed by the trigger volumes it
// enters, told apart by tag: clean accessories raise the score (with a light haptic), dirty ones
// lower it, slits splash mud and slow the run, walls stop it while the runner is inside. Photo stops
// freeze the game clock for a fixed number of frames behind a flash and a photo frame; up to three
// companions join once their condition object is gone; the stairs behind the finish line turn the
// score (and any mud left) into a win or a loss. Debug key: W (speed 10 while held).
//
// Content puts this controller, the SlideController, the body marker and the runner's box collider on
// `self` (tagged "Player"); its parent `fatherFollow` (tagged "Follow") carries the path follower. The
// code is split over four files: set-up, dispatch, pickups and hazards (ur_lv2_playe_controller.cpp),
// the photo stop (…_photo.cpp), the companions (…_retinue.cpp) and the finish and stairs (…_finish.cpp).
#pragma once
#include <string>
#include <string_view>

#include "game/framework/game_namespace.h"
#include "game/levels/run_start_speed.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene_object.h"
#include "platform/render/blend_shape_display.h"

namespace gallop {

class UR_Lv2_PlayeController : public Behaviour, public RunStartSpeed {
public:
    static constexpr float kDebugRunSpeed = 10.0f;
    static constexpr float kMoveToMidSpeed = 4.0f;
    static constexpr float kLastStepHeight = 0.4f;
    static constexpr float kPhotoDelay = 1.0f;
    static constexpr int kFlashEndsAt = 20;           // photo-stop counter value that hides the flash
    static constexpr int kPhotoEndsAt = 100;          // ... and ends the stop
    static constexpr float kCompanionTurn = -125.0f;  // degrees about the world vertical, over 1 s
    static constexpr float kCarpetUnrollTime = 2.0f;

    // ---- state
    int totalCount = 0;  // the dress-up score; no bounds
    Ref<Animator> anim;  // the unicorn's, taken before the first frame
    Ref<Animator> princessAnim;
    Ref<BlendShapeDisplay> carpetSkin1, carpetSkin2;
    int addTime = 1;                                              // frame counter of the photo stop
    int executionNum1 = 1, executionNum2 = 1, executionNum3 = 1;  // 2 once the companion has joined
    float stepHeight = 0.2f;

    // ---- content: the runner and its look
    Ref<SceneObject> self;
    Ref<SceneObject> playerUnicorn;
    Ref<SceneObject> tears;
    Ref<SceneObject> mud;
    Ref<SceneObject> originalHair, hair;
    Ref<SceneObject> shoes, dirtyShoes;
    Ref<SceneObject> wings;
    Ref<SceneObject> bow, dirtyBow;
    Ref<SceneObject> clothes, dirtyClothes;
    Ref<SceneObject> wavySpline;    // the track object; off at a loss
    Ref<SceneObject> fatherFollow;  // carries the path follower: every speed change is made there
    float playerOriginalMoveSpeed = 0;
    float StartMoveSpeed() const override { return playerOriginalMoveSpeed; }
    float playerSlowMoveSpeed = 0;
    Ref<SceneObject> fxPos, mudExplodePos;
    TemplateRef upgradeFX, mudExplodeFX;
    Ref<SceneObject> greenGasFX;  // shown together with the mud

    // ---- content: finish, cameras, photo stop
    Ref<SceneObject> stepTargetPos;  // what the climb moves towards; travels with fatherFollow
    float stepSpeed = 1;
    Ref<SceneObject> followCam, endCam, winCam;
    Ref<SceneObject> princess, princessTears;
    Ref<SceneObject> turnAround;  // its world rotation is what the runner turns to after a loss
    Ref<SceneObject> endPos;      // what the runner is pulled towards after a photo or the finish line
    Ref<SceneObject> prop;        // hidden during a photo stop
    Ref<SceneObject> virtalRenderCam;
    Ref<SceneObject> light1, light2;  // photo light, run light

    // ---- content: companions
    Ref<SceneObject> retinueParent, retinuePosition;
    float retinueSpeed = 1;
    Ref<SceneObject> retinueUnicorn1, ru1FollowCondition, demandCloud1, retinuePos1, slit1, lavaBoiling1,
        carpet1;
    Ref<SceneObject> retinueUnicorn2, ru2FollowCondition, demandCloud2, retinuePos2, slit2, lavaBoiling2,
        carpet2;
    Ref<SceneObject> retinueUnicorn3, ru3FollowCondition, demandCloud3, retinuePos3;

    // ---- hooks
    void beforeFirstFrame() override;
    void everyFrame() override;
    void triggerEntered(Collider& other) override;
    void triggerLeft(Collider& other) override;

    // ---- pickups
    void PlayerUpgrad();

    // ---- photo stop
    void PauseWhenTakingPhoto();
    void AfterTakingPhoto();
    Routine IEStopPhoto();

    // ---- companions
    Routine IERetinue1ToTargetPos();
    Routine IERetinue2ToTargetPos();
    Routine IERetinue3ToTargetPos();

    // ---- finish line, stairs and end of run
    void StepUp();
    void GameWin();
    void GameOver();
    void Dead();
    void TurnAround();
    void ShowWinPanel();
    Routine IEMoveToMid();
    Routine IEStepUp();
    Routine IETurnAround();

private:
    // The fields of companion 1 or 2, which lie down beside their slit and cover it with a carpet.
    struct SlitCompanion {
        Ref<SceneObject>& unicorn;
        Ref<SceneObject>& condition;
        Ref<SceneObject>& demandCloud;
        Ref<SceneObject>& spot;
        Ref<SceneObject>& slit;
        Ref<SceneObject>& lava;
        Ref<SceneObject>& carpet;
        Ref<BlendShapeDisplay>& carpetSkin;
        int& executionNum;
        std::string n;        // "1" or "2", for the field names in errors
        const char* routine;  // "IERetinue1ToTargetPos"
    };
    SlitCompanion Companion(int number);

    void Slit();
    void TakePhoto();
    void JoinAtSlit(int number);
    void JoinGroup();
    void TurnCompanion(SceneObject& unicorn);
    Routine CompanionToSpot(int number);
    void FinishLine();
    void LastStep();

    void SetFollowerSpeed(float speed);
    void SetSteering(bool on);
    void SpawnEffect(const TemplateRef& effect, const Ref<SceneObject>& at, const char* effectField,
                     const char* atField);
    SceneObject& Obj(const Ref<SceneObject>& ref, std::string_view field) const;
    void On(const Ref<SceneObject>& ref, std::string_view field) { Obj(ref, field).setActive(true); }
    void Off(const Ref<SceneObject>& ref, std::string_view field) { Obj(ref, field).setActive(false); }
    Animator& Anim();
    Animator& AnimatorOf(const Ref<SceneObject>& ref, std::string_view field);

    friend struct StairFinish;
};

}  // namespace gallop

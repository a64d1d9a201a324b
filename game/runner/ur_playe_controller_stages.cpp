// The transformation stages of UR_PlayeController: after every score change, bodies and parts are
// switched to match the score, with the upgrade effect when the unicorn moves up into a new stage.
// Which stage it comes from is read from what is shown, so the level template must begin with the
// first body and its initial mud shown and every other body, part, mud and the green gas off.
#include <string>

#include "game/levels/run_record.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace gg {

// The effect hangs on the runner object rather than on a body, so the body switch that follows in
// ChangeState does not take it away.
void UR_PlayeController::PlayUpgradFX() {
    SpawnEffect(upgradeFX, Obj(fxPos, "fxPos"), "upgradeFX");
    RunSignals::Transformed();
}

// Each pair of scores from 2 to 17 is one stage, and its block handles both arrival from below,
// with the upgrade effect, and arrival from above, without it. This relies on the score moving by
// one per call, as Eat and Slit do; a larger jump could skip the switches of the stage between.
// Scores below 2 or above 17 leave the look as it is.
void UR_PlayeController::ChangeState() {
    const int s = totalCount;
    auto logStage = [s](const char* text) { Log::info(text + std::to_string(s)); };

    if (s == 2 || s == 3) {
        // The initial mud goes off only here, so this upgrade plays once: going 1, 2, 1, 2 finds
        // it already off the second time.
        if (!Shown(u1Horn, "u1Horn") && Shown(u1InitialMud, "u1InitialMud")) {
            PlayUpgradFX();
            Off(u1InitialMud, "u1InitialMud");
            Off(u1Mud, "u1Mud");
            Off(greenGasFX, "greenGasFX");
            anim = &AnimatorOf(u1Player, "u1Player");
            Anim().setBool("isRun", true);
            Anim().setBool("isHappy", true);
        }
        if (Shown(u1Horn, "u1Horn")) Off(u1Horn, "u1Horn");
        logStage("变干净，当前分数为：");
    }
    if (s == 4 || s == 5) {
        if (!Shown(u1Wings, "u1Wings")) {
            // Coming from 3 the horn is off and the upgrade plays; going from 4 to 5 it is already
            // on. Coming down from 6 the wings are still shown, so this part is skipped and only
            // they are removed.
            if (!Shown(u1Horn, "u1Horn")) {
                PlayUpgradFX();
                Anim().setBool("isHappy", true);
                Off(u1Mud, "u1Mud");
                Off(greenGasFX, "greenGasFX");
            }
            On(u1Horn, "u1Horn");
        }
        if (Shown(u1Wings, "u1Wings")) {
            Off(u1Wings, "u1Wings");
            Anim().setBool("isFly", false);
        }
        logStage("长角，当前分数为：");
    }
    if (s == 6 || s == 7) {
        if (!Shown(u2Player, "u2Player")) {
            if (!Shown(u1Wings, "u1Wings")) {
                PlayUpgradFX();
                Anim().setBool("isFly", true);
                Off(u1Mud, "u1Mud");
                Off(greenGasFX, "greenGasFX");
            }
            On(u1Wings, "u1Wings");
        }
        // Coming down from 8, a muddy second body hands its mud to the first one, which gets its
        // horn and wings back. The run and fly flags are set again on its animator.
        if (Shown(u2Player, "u2Player")) {
            if (Shown(u2Mud, "u2Mud")) {
                On(u1Player, "u1Player");
                On(u1Mud, "u1Mud");
            }
            Off(u2Player, "u2Player");
            On(u1Player, "u1Player");
            On(u1Wings, "u1Wings");
            On(u1Horn, "u1Horn");
            anim = &AnimatorOf(u1Player, "u1Player");
            Anim().setBool("isRun", true);
            Anim().setBool("isFly", true);
        }
        logStage("长翅膀，当前分数为：");
    }
    if (s == 8 || s == 9) {
        if (!Shown(u3Player, "u3Player") && !Shown(u2Player, "u2Player")) {
            PlayUpgradFX();
            Off(u1Mud, "u1Mud");
            // Going down from 8 to 7 hides u2Player but leaves u2Mud switched on. Without this
            // line the body would come back muddy after the next upgrade; the u3Mud and u4Mud
            // lines in the later stages do the same job.
            Off(u2Mud, "u2Mud");
            Off(greenGasFX, "greenGasFX");
            On(u2Player, "u2Player");
            Off(u1Player, "u1Player");
            anim = &AnimatorOf(u2Player, "u2Player");
            Anim().setBool("isHappy", true);
        }
        if (Shown(u3Player, "u3Player")) {
            if (Shown(u3Mud, "u3Mud")) {
                On(u2Player, "u2Player");
                On(u2Mud, "u2Mud");
            }
            Off(u3Player, "u3Player");
            On(u2Player, "u2Player");
            anim = &AnimatorOf(u2Player, "u2Player");
            On(followCam, "followCam");
        }
        logStage("变身为第二阶段，当前分数为：");
    }
    if (s == 10 || s == 11) {
        // Only 9 to 10 passes this test. At 11 the third body is already shown, and coming down
        // from 12 the fourth one is.
        if (!Shown(u4Player, "u4Player") && !Shown(u3Player, "u3Player")) {
            PlayUpgradFX();
            Off(u2Mud, "u2Mud");
            Off(u3Mud, "u3Mud");
            Off(greenGasFX, "greenGasFX");
            On(u3Player, "u3Player");
            Off(u2Player, "u2Player");
            Off(followCam, "followCam");
            // The camera changes with the third body already, and the return from 12 to 11 leaves
            // it alone.
            On(u4Cam, "u4Cam");
            anim = &AnimatorOf(u3Player, "u3Player");
            Anim().setBool("isHappy", true);
        }
        if (Shown(u4Player, "u4Player")) {
            if (Shown(u4Mud, "u4Mud")) {
                On(u3Player, "u3Player");
                On(u3Mud, "u3Mud");
            }
            Off(u4Player, "u4Player");
            On(u3Player, "u3Player");
            anim = &AnimatorOf(u3Player, "u3Player");
        }
        logStage("变身为第三阶段，当前分数为：");
    }
    if (s == 12 || s == 13) {
        if (!Shown(u4SecondTail, "u4SecondTail") && !Shown(u4Player, "u4Player")) {
            PlayUpgradFX();
            Off(u3Mud, "u3Mud");
            Off(u4Mud, "u4Mud");
            Off(greenGasFX, "greenGasFX");
            On(u4Player, "u4Player");
            Off(u3Player, "u3Player");
            anim = &AnimatorOf(u4Player, "u4Player");
        }
        // Applies when coming down from 14: the fourth body stays and loses only its second tail.
        if (Shown(u4SecondTail, "u4SecondTail")) Off(u4SecondTail, "u4SecondTail");
        logStage("变身为第四阶段，当前分数为：");
    }
    if (s == 14 || s == 15) {
        // Coming down from 16 the third tail is still shown, so no upgrade plays and only that
        // tail goes; the second stays on.
        if (!Shown(u4ThirdTail, "u4ThirdTail") && !Shown(u4SecondTail, "u4SecondTail")) {
            PlayUpgradFX();
            Off(u4Mud, "u4Mud");
            Off(greenGasFX, "greenGasFX");
            On(u4SecondTail, "u4SecondTail");
            Anim().setBool("isHappy", true);
        }
        if (Shown(u4ThirdTail, "u4ThirdTail")) Off(u4ThirdTail, "u4ThirdTail");
        logStage("第四阶段2根尾巴，当前分数为：");
    }
    if (s == 16 || s == 17) {
        if (!Shown(u4ThirdTail, "u4ThirdTail")) {
            PlayUpgradFX();
            Off(u4Mud, "u4Mud");
            Off(greenGasFX, "greenGasFX");
            Anim().setBool("isHappy", true);
        }
        On(u4ThirdTail, "u4ThirdTail");
        logStage("第四阶段3根尾巴，当前分数为：");
    }
    // Tests totalCount, not the copy s, because Eat and Slit report totalCount right after this
    // call. No stage block matches a negative score, so correcting it last is enough.
    if (totalCount <= -2) totalCount = -1;
}

}  // namespace gg

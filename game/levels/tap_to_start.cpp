#include "game/levels/tap_to_start.h"

#include <stdexcept>
#include <string>

#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/path/track.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

// The dress-up controller is built in its own folder; the run start gives it its speed once it exists.
#if __has_include("game/dressup/ur_lv2_playe_controller.h")
#include "game/dressup/ur_lv2_playe_controller.h"
#define GG_HAS_DRESSUP_CONTROLLER 1
#endif

namespace gg {

void TapToStart::everyFrame() {
    if (input().buttonWentDown(0) && !PressBelongsToAPanel()) StartGame();
}

// A press on a button, or on a panel of another canvas (the daily sign-in, the shop, the coin bar),
// is that panel's: starting the run under a popup would play the level out of sight. Presses on
// the scene or on the start area itself start the run.
bool TapToStart::PressBelongsToAPanel() {
    UiSystem& ui = UiSystem::of(world());
    const auto hits = ui.hitsAt(vec2(input().pointerPosition()));
    if (hits.empty()) return false;
    const UiHit& top = hits.front();
    const SceneObject& hit = top.graphic->object();
    auto inside = [&hit](const SceneObject* area) {
        return area && (&hit == area || hit.isDescendantOf(area));
    };
    if (inside(&object()) || inside(startImg.get())) return false;
    if (ui.buttonFor(top)) return true;
    Canvas* own = object().getComponentInParent<Canvas>();
    return !own || top.canvas != own->rootCanvas();
}

void TapToStart::StartGame() {
    World& w = world();
    // All six are looked up before anything changes, so a level that is not ready leaves the run
    // unstarted and the next press tries again.
    struct Lookup {
        Ref<SceneObject>& field;
        const char* tag;
    };
    const Lookup lookups[] = {{wavySpline, "WavySpline"}, {firestCam, "FirstCam"}, {u1Player, "Unicorn1"},
                              {follow, "Follow"},         {player, "Player"},      {tears, "Tears"}};
    std::string missing;
    for (const Lookup& l : lookups) {
        l.field = w.findByTag(l.tag);
        if (!l.field) missing += std::string(missing.empty() ? "" : ", ") + "\"" + l.tag + "\"";
    }
    if (!missing.empty())
        throw std::runtime_error("TapToStart: no shown object tagged " + missing +
                                 "; the run does not start");
    Animator& animator = RequiredOn<Animator>(*u1Player, "Animator (the first body's animation controller)");
    PathFollower& follower = RequiredOn<PathFollower>(*follow, "PathFollower");

    firestCam->setActive(false);
    if (SceneObject* img = startImg.get()) img->setActive(false);
    tears->setActive(false);
    if (auto* c = player->getComponent<UR_PlayeController>()) follower.setSpeed(c->playerOriginalMoveSpeed);
#ifdef GG_HAS_DRESSUP_CONTROLLER
    if (auto* c = player->getComponent<UR_Lv2_PlayeController>())
        follower.setSpeed(c->playerOriginalMoveSpeed);
#endif
    anim = &animator;
    animator.setBool("isRun", true);
    wavySpline->setActive(true);
    object().setActive(false);
    RunSignals::RunStarted();
}

GG_REGISTER(TapToStart, Behaviour, "TapToStart") {
    t.field("startImg", &TapToStart::startImg)
        .field("firestCam", &TapToStart::firestCam)
        .field("followCam", &TapToStart::followCam)
        .field("u1Player", &TapToStart::u1Player)
        .field("wavySpline", &TapToStart::wavySpline)
        .field("follow", &TapToStart::follow)
        .field("player", &TapToStart::player)
        .field("playerMoveSpeed", &TapToStart::playerMoveSpeed)
        .field("tears", &TapToStart::tears)
        .method("StartGame", &TapToStart::StartGame);
}

}  // namespace gg

/*
 * Keeps a list of undo steps for what a level changes outside itself. SetTimeScale, DipTime and
 * SetActiveOutside each note an undo through RestoreOnLeave before making their change, and Leave,
 * also called on destruction, runs the list newest first.
 */
#include "game/levels/level_behaviour.h"

#include <algorithm>

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

void LevelBehaviour::beforeFirstFrame() {
    Required(UIManagerNew::shared().startImage, *this, "UIManagerNew::startImage").setActive(true);
    Required(UIManagerNew::shared().startArea, *this, "UIManagerNew::startArea").setActive(true);
}

void LevelBehaviour::destroyed() {
    Leave();
}

LevelBehaviour* LevelBehaviour::Around(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* level = o->getComponent<LevelBehaviour>()) return level;
    return nullptr;
}

// The first restore under a key wins, so what comes back is the state before the level's first
// change: a time scale of 1 set to 0.5 and then 0.2 returns to 1, not 0.5.
void LevelBehaviour::RestoreOnLeave(const std::string& key, std::function<void()> restore) {
    const auto noted = [&](const auto& entry) { return entry.first == key; };
    if (std::none_of(restores_.begin(), restores_.end(), noted))
        restores_.emplace_back(key, std::move(restore));
}

void LevelBehaviour::SetTimeScale(float scale) {
    TimeState& time = world().time();
    const float before = time.timeScale;
    // The World outlives its levels, so the restore may hold it.
    World* w = &world();
    RestoreOnLeave("timeScale", [w, before] { w->time().timeScale = before; });
    time.timeScale = scale;
}

void LevelBehaviour::DipTime(float depth, float seconds) {
    World* w = &world();
    // Clears all the dips in the World's time state, not just the one added here.
    RestoreOnLeave("timeDips", [w] { w->time().dips.clear(); });
    w->time().dips.dip(depth, seconds);
}

void LevelBehaviour::SetActiveOutside(SceneObject& object, bool on) {
    const bool before = object.activeSelf();
    const Ref<SceneObject> target(&object);
    RestoreOnLeave("active:" + object.path(), [target, before] {
        if (target) target->setActive(before);
    });
    object.setActive(on);
}

void LevelBehaviour::Leave() {
    // Emptying the member first means a second Leave, as from destroyed(), repeats nothing, and a
    // restore that notes another cannot upset the loop.
    auto restores = std::move(restores_);
    restores_.clear();
    for (auto it = restores.rbegin(); it != restores.rend(); ++it)
        World::guarded("LevelBehaviour restore", this, [&] { it->second(); });
}

// After UIManagerNew (order -10) has filled the panel references.
GG_REGISTER(LevelBehaviour, Behaviour, "LevelBehaviour") {
    t.order(10);
}

}  // namespace gallop

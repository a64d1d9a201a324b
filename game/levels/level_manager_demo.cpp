/*
 * Drives the level manager through its events alone. The overlay buttons only report a completed
 * or failed level; the handlers subscribed in created() then call ShowLevel. Completion has moved
 * the number on by that time, so the next level appears, while a failure leaves the number as it
 * was and brings the same level back.
 */
#include "game/levels/level_manager_demo.h"

#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "game/levels/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/ui/overlay.h"

namespace gallop {

namespace {
// Looked up on each call rather than kept, so no pointer to a replaced manager is held.
LevelManager& manager() {
    LevelManager* m = LevelManager::Instance();
    if (!m) throw std::runtime_error("LevelManagerDemo: there is no level manager in the scene");
    return *m;
}
}  // namespace

void LevelManagerDemo::created() {
    LevelManager::OnLevelComplete().add([this] { OnLevelComplete(); }, this);
    LevelManager::OnLevelFail().add([this] { OnLevelFail(); }, this);
}

void LevelManagerDemo::beforeFirstFrame() {
    manager().ShowLevel(-1);
}

void LevelManagerDemo::overlayPass(Overlay& overlay) {
    if (overlay.button("LevelComplete")) LevelManager::LevelComplete();
    if (overlay.button("LevelFail")) LevelManager::LevelFail();
}

void LevelManagerDemo::OnLevelComplete() {
    Log::info("关卡完成");
    Log::info("显示庆祝界面");
    Log::info("进入下一关");
    manager().ShowLevel(-1);
}

void LevelManagerDemo::OnLevelFail() {
    Log::info("关卡失败");
    Log::info("显示失败界面");
    Log::info("重玩");
    manager().ShowLevel(-1);
}

GG_REGISTER(LevelManagerDemo, Behaviour, "LevelManagerDemo") {
    t.method("OnLevelComplete", &LevelManagerDemo::OnLevelComplete)
        .method("OnLevelFail", &LevelManagerDemo::OnLevelFail);
}

}  // namespace gallop

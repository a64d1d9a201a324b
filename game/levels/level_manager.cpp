#include "game/levels/level_manager.h"

#include <algorithm>
#include <stdexcept>

#include "game/levels/level_behaviour.h"
#include "game/levels/level_order.h"
#include "game/levels/level_reward.h"
#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/analytics.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine.h"

namespace gg {

int LevelManager::LevelNumber() {
    if (!_gotLevel) {
        const int stored = prefs().getInt(LevelNumberKey, kFirstLevel);
        // Below 1 no level order entry exists; the store keeps the number until the next level.
        _levelNumber = std::max(stored, kFirstLevel);
        if (_levelNumber != stored)
            Log::warning("LevelManager: the stored level number " + std::to_string(stored) + " under '" +
                         LevelNumberKey + "' is below " + std::to_string(kFirstLevel) + "; playing level " +
                         std::to_string(_levelNumber));
        _gotLevel = true;
    }
    return _levelNumber;
}

void LevelManager::LevelNumber(int value) {
    _levelNumber = value;
    prefs().setInt(LevelNumberKey, value);
    if (_onLevelNumberAltered.hasHandlers()) _onLevelNumberAltered.raise(std::to_string(value));
}

void LevelManager::StageLevelNumber(SaveTransaction& save, int value) {
    save.stage([value](PrefBatch& batch) { batch.setInt(LevelNumberKey, value); });
    save.onSaved([value] {
        _levelNumber = value;
        _gotLevel = true;
        if (_onLevelNumberAltered.hasHandlers()) _onLevelNumberAltered.raise(std::to_string(value));
    });
}

void LevelManager::OnLevelNumberChanged(std::function<void(std::string)> action, const Referable* owner) {
    if (!action) return;
    _onLevelNumberAltered.add(action, owner);
    action(std::to_string(LevelNumber()));
}

void LevelManager::LevelComplete(int coins) {
    // The last level number stays: the levels cycle, so the player plays on.
    const int number = LevelNumber();
    LevelEndCommit(coins, number < kLastLevel ? number + 1 : kLastLevel);
    _playing = false;
    if (_onLevelComplete.hasHandlers()) _onLevelComplete.raise();
}

void LevelManager::LevelFail() {
    _playing = false;
    if (_onLevelFail.hasHandlers()) _onLevelFail.raise();
}

int LevelManager::GetCurrentIndex(int levelNumber, int levelLength, int startIndex) {
    if (levelNumber > levelLength)
        return startIndex + (levelNumber - levelLength - 1) % (levelLength - startIndex);
    return (levelNumber - 1) % levelLength;
}

const LevelOrder& LevelManager::Order() const {
    const LevelOrder& order = Required(_levelOrder, *this, "_levelOrder (LevelOrder on the first child)");
    if (order.levelOrder.empty())
        throw std::runtime_error("'" + order.object().path() +
                                 "': the level order is empty, no level to show");
    return order;
}

int LevelManager::CurrentLevelTemplateIndex() const {
    return GetCurrentIndex(LevelNumber(), static_cast<int>(Order().levelOrder.size()), 0);
}

const std::string& LevelManager::CurrentLevelTemplateName() const {
    const LevelOrder& order = Order();
    const int index = CurrentLevelTemplateIndex();
    if (index < 0 || index >= static_cast<int>(order.levelOrder.size()))
        throw std::runtime_error("level number " + std::to_string(LevelNumber()) +
                                 " gives no entry of the level order '" + order.object().path() + "'");
    return order.levelOrder[index];
}

void LevelManager::ShowLevel(int number) {
    if (number == -1) LevelNumber();
    if (LevelBehaviour* old = _currentLevel.get()) {
        // Put back what the level changed outside itself now, before the next level starts.
        old->Leave();
        world().destroy(old->object());
        _currentLevel.reset();
        // What only the old level used (its textures, meshes, clips, its template) goes with it.
        world().releaseUnusedAssetsAtEndOfFrame();
    }
    SceneObject& parent = Required(levelParent, *this, "levelParent");
    const std::string path = "LevelPrefabs/" + CurrentLevelTemplateName();
    SceneObject& root = world().instantiate(path, &parent);
    _currentTemplate = world().loadTemplate(path);  // from the cache: a replay needs no new parse
    _currentLevel = root.getComponent<LevelBehaviour>();
    _playing = true;
    RunSignals::LevelShown();
}

void LevelManager::created() {
    _instance = this;
    if (object().childCount() > 0) _levelOrder = object().child(0)->getComponent<LevelOrder>();
    ShowLevel(-1);
}

void LevelManager::beforeFirstFrame() {
    // A session that saves nothing (a read-only folder, a full disk) writes no analytics note either;
    // the store has said so once already.
    if (Engine* engine = Engine::currentOrNull(); engine && engine->prefs().saving())
        Analytics::initialize(engine->folders().persistentDataPath());
}

void LevelManager::everyFrame() {
    const InputState& in = input();
    if (in.keyWentDown(Key::N)) {
        LevelComplete();
        if (LevelManager* m = Instance()) m->ShowLevel(-1);
    }
    if (in.keyWentDown(Key::R)) ShowLevel(-1);
}

void LevelManager::ResetStatics() {
    _instance.reset();
    _gotLevel = false;
    _levelNumber = 1;
    _onLevelNumberAltered.clear();
    _onLevelComplete.clear();
    _onLevelFail.clear();
    _playing = false;
}

GG_REGISTER(LevelManager, Behaviour, "LevelManager") {
    t.field("levelParent", &LevelManager::levelParent).method("ShowLevel", &LevelManager::ShowLevel);
}

}  // namespace gg

/*
 * Turns a stored level number into a level standing in the scene. The number, the playing flag and
 * the events sit in shared state reached through static methods, while the order list and the
 * shown level belong to the manager instance. ShowLevel takes the number through
 * CurrentLevelTemplateName to a template and swaps the old level for a new copy. LevelComplete and
 * LevelFail end play and raise their events but show nothing themselves, so a caller or handler
 * has to call ShowLevel afterwards.
 */
#include "game/levels/level_manager.h"

#include <algorithm>
#include <stdexcept>

#include "game/framework/game_namespace.h"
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

namespace gallop {

// Reads the store once, then answers from shared state. A stored -4 is played as level 1.
int LevelManager::LevelNumber() {
    if (!shared()._gotLevel) {
        const int stored = prefs().getInt(LevelNumberKey, kFirstLevel);
        // Below 1 no level order entry exists; the store keeps the number until the next level.
        shared()._levelNumber = std::max(stored, kFirstLevel);
        if (shared()._levelNumber != stored)
            Log::warning("LevelManager: the stored level number " + std::to_string(stored) + " under '" +
                         LevelNumberKey + "' is below " + std::to_string(kFirstLevel) + "; playing level " +
                         std::to_string(shared()._levelNumber));
        shared()._gotLevel = true;
    }
    return shared()._levelNumber;
}

void LevelManager::LevelNumber(int value) {
    shared()._levelNumber = value;
    prefs().setInt(LevelNumberKey, value);
    if (shared()._onLevelNumberAltered.hasHandlers())
        shared()._onLevelNumberAltered.raise(std::to_string(value));
}

// Memory changes in the saved callback rather than here, so a refused commit leaves the old number
// in use. Setting _gotLevel there keeps a later first read from loading the store over it.
void LevelManager::StageLevelNumber(SaveTransaction& save, int value) {
    save.stage([value](PrefBatch& batch) { batch.setInt(LevelNumberKey, value); });
    save.onSaved([value] {
        shared()._levelNumber = value;
        shared()._gotLevel = true;
        if (shared()._onLevelNumberAltered.hasHandlers())
            shared()._onLevelNumberAltered.raise(std::to_string(value));
    });
}

// An empty action is dropped before it is subscribed, since raising the event would otherwise call
// it.
void LevelManager::OnLevelNumberChanged(std::function<void(std::string)> action, const Referable* owner) {
    if (!action) return;
    shared()._onLevelNumberAltered.add(action, owner);
    action(std::to_string(LevelNumber()));
}

int LevelManager::NextLevelNumber() {
    // The last level number stays: the levels cycle, so the player plays on.
    const int number = LevelNumber();
    // Comparing before adding keeps the largest int from overflowing.
    return number < kLastLevel ? number + 1 : kLastLevel;
}

// A next level of 0 tells LevelEndCommit to leave the number alone. The commit runs before the
// event, so a handler that calls ShowLevel gets the number already moved on.
void LevelManager::LevelComplete(int coins, bool advance) {
    LevelEndCommit(coins, advance ? NextLevelNumber() : 0);
    shared()._playing = false;
    if (shared()._onLevelComplete.hasHandlers()) shared()._onLevelComplete.raise();
}

void LevelManager::LevelFail() {
    shared()._playing = false;
    if (shared()._onLevelFail.hasHandlers()) shared()._onLevelFail.raise();
}

// With a length of 5 and a startIndex of 2, levels 1 to 5 give 0 to 4, levels 6 to 8 give 2 to 4,
// and level 9 gives 2 again. levelLength must be above 0 and startIndex below it, or the remainder
// divides by zero.
int LevelManager::GetCurrentIndex(int levelNumber, int levelLength, int startIndex) {
    if (levelNumber > levelLength)
        return startIndex + (levelNumber - levelLength - 1) % (levelLength - startIndex);
    return (levelNumber - 1) % levelLength;
}

// Rejecting an empty list here also protects the remainder in GetCurrentIndex, which divides by
// the list's length.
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
    // A number below 1 set through the setter ends up here: 0 gives (0 - 1) % 3 = -1 in a list of
    // three.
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
    // Play is marked and the signal raised last, so listeners find the new level already in place.
    shared()._playing = true;
    RunSignals::LevelShown();
}

void LevelManager::created() {
    // The instance is published before ShowLevel, so code that runs while the first level is built
    // can already reach the manager.
    shared()._instance = this;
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
    // The number is untouched, so the same template is put in afresh.
    if (in.keyWentDown(Key::R)) ShowLevel(-1);
}

GG_REGISTER(LevelManager, Behaviour, "LevelManager") {
    t.field("levelParent", &LevelManager::levelParent).method("ShowLevel", &LevelManager::ShowLevel);
}

}  // namespace gallop

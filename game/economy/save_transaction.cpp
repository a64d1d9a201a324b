/*
 * Runs the staged key writers inside one store commit, then the in-memory changes.
 */
#include "game/economy/save_transaction.h"

#include "platform/core/log.h"
#include "platform/runtime/engine.h"

namespace gg {

bool SaveTransaction::commit() {
    // Only a PrefStoreError becomes false; other exceptions reach the caller.
    try {
        prefs().commit([this](PrefBatch& batch) {
            for (const auto& keys : stages_) keys(batch);
        });
    } catch (const PrefStoreError& e) {
        Log::error("cannot save " + what_ + ": " + e.what() + "; nothing of it was changed");
        return false;
    }
    for (const auto& apply : applies_) apply();
    return true;
}

}  // namespace gg

#include "game/framework/game_state.h"

#include "game/framework/game_namespace.h"

namespace gallop {

// Newest first: a later slot may hold handlers or references into an earlier one.
GameState::~GameState() {
    while (!order_.empty()) {
        std::shared_ptr<void> last = std::move(slots_[order_.back()]);
        order_.pop_back();
        last.reset();
    }
}

}  // namespace gallop

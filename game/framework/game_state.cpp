#include "game/framework/game_state.h"

#include "game/framework/game_namespace.h"

namespace gallop {

// Newest first: a later slot may hold handlers or references into an earlier one.
GameState::~GameState() {
    while (!slots_.empty()) slots_.pop_back();
}

}  // namespace gallop

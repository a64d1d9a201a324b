// The game's class-wide state, with the lifetime of the running engine: the coin wallet's cache, the
// level number and its events, the managers' instances, the framework's caches, ... Each class that
// keeps state for the whole game declares it as one struct (its `Shared`) and reaches it through
// GameState::Of<Shared>(), which reads the current World's game state. The World owns the game state
// as one of its services, so a new engine starts a clean game and nothing outlives the engine.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/type_slot.h"
#include "platform/core/world.h"

namespace gallop {

class GameState {
public:
    explicit GameState(World&) {}
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // The current World's slot of type S, made (value-initialised) on first use.
    template <class S>
    static S& Of() {
        return World::current().service<GameState>().slot<S>();
    }

    template <class S>
    S& slot() {
        const std::size_t at = gg::TypeSlots<GameState>::of<S>();
        if (at < slots_.size() && slots_[at]) return *static_cast<S*>(slots_[at].get());
        auto made = std::make_shared<S>();
        S& ref = *made;
        if (at >= slots_.size()) slots_.resize(at + 1);
        slots_[at] = std::move(made);
        order_.push_back(at);
        return ref;
    }

private:
    std::vector<std::shared_ptr<void>> slots_;  // by TypeSlots<GameState> number
    std::vector<std::size_t> order_;            // the slots in the order made
};

}  // namespace gallop

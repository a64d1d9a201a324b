// The localized string table: a game-wide map from a 32-bit id to the text in the device's
// language, filled once at first start by GameEntryBase::LoadStringXml from "Xml/String".
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"

namespace gallop {

class StringClass {
public:
    // Empty until the loader runs; each run of the loader starts it anew.
    struct Shared {
        std::map<int32_t, std::string> stringDict;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }
};

}  // namespace gallop

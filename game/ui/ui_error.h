// The UI layer's error kind: the panel registry's set-up and look-ups (no UI root, a duplicate panel
// class, no registry yet, a class that is not registered or not of the type asked for).
#pragma once
#include <stdexcept>

#include "game/framework/game_namespace.h"

namespace gallop {

class PanelRegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gallop

// The capture tools' error kind: a file name that would leave its folder, a capture camera that is
// missing or hidden, a capture size no render target can have, a batch whose objects are not there.
// Each message names the object, file or setting at fault.
#pragma once
#include <stdexcept>

#include "game/framework/game_namespace.h"

namespace gallop {

class CaptureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gallop

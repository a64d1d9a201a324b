// A small behaviour for smoke-testing scenes and the command line: it logs a line when created,
// writes one preference, and logs the frame count every so many frames.
#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace gg {

class RuntimeProbe : public Behaviour {
public:
    std::string message = "probe created";
    std::string prefKey;
    int prefValue = 0;
    int logEveryFrames = 0;  // 0: never
    bool logInput = false;   // log pointer presses and keys, with the frame and the game time

    void created() override;
    void everyFrame() override;
};

}  // namespace gg

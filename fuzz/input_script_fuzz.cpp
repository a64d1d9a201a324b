// Fuzzes the input script parser and feeds what parses through a few frames of sampling.
#include <cstdint>
#include <string>

#include "platform/input/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto script =
            gg::ScriptedInput::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
        gg::InputState state;
        for (int64_t f = 0; f < 8; ++f) script.sample(f, state);
    } catch (const gg::InputScriptError&) {
    }
    return 0;
}

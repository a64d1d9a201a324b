// Fuzzes the animation controller and clip loaders, then advances what loads.
#include <cstdint>
#include <string>

#include "platform/anim/animator_state.h"
#include "platform/anim/controller_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Clips referenced by a fuzzed controller resolve to one fixed, valid clip.
    static const auto fixedClip = gg::parseClip(
        "Fuzz/Fixed",
        R"({"name": "Fixed", "length": 1, "loop": true, "tracks": [], "events": [{"time": 1, "method": "M"}]})");
    try {
        if (size > 0 && data[0] == '[') {
            (void)gg::parseClip("Fuzz/Clip", text.substr(1));
            return 0;
        }
        auto controller =
            gg::parseController("Fuzz/Controller", text, [&](const std::string&) { return fixedClip; });
        gg::AnimatorState state(controller);
        gg::NullPoseSink poses;
        gg::NullEventSink events;
        for (int i = 0; i < 4; ++i) state.advance(0.25f, poses, events);
    } catch (const std::exception&) {
    }
    return 0;
}

/*
 * Logs what a running scene does: a message and an optional preference write on creation, then
 * frame counts and input from each frame as its fields ask.
 */
#include "platform/runtime/runtime_probe.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine.h"

namespace gg {

void RuntimeProbe::created() {
    Log::info(message);
    // Goes through the current engine, and throws std::logic_error when there is none.
    if (!prefKey.empty()) prefs().setInt(prefKey, prefValue);
}

void RuntimeProbe::everyFrame() {
    const int64_t f = world().time().frameCount;
    // The test for above 0 comes first, as it keeps the remainder from dividing by zero; a value
    // of 60 logs frames 60, 120 and so on.
    if (logEveryFrames > 0 && f % logEveryFrames == 0) Log::info("frame " + std::to_string(f));
    if (!logInput) return;
    const InputState& in = input();
    const std::string at = " at frame " + std::to_string(f) + " time " + std::to_string(world().time().time);
    const vec3 p = in.pointerPosition();
    if (in.buttonWentDown(0)) Log::info("down " + std::to_string(p.x) + " " + std::to_string(p.y) + at);
    if (in.buttonWentUp(0)) Log::info("up " + std::to_string(p.x) + " " + std::to_string(p.y) + at);
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (in.keyWentDown(static_cast<Key>(k))) Log::info("key " + keyName(static_cast<Key>(k)) + at);
}

GG_REGISTER(RuntimeProbe, Behaviour, "RuntimeProbe") {
    t.field("message", &RuntimeProbe::message)
        .field("prefKey", &RuntimeProbe::prefKey)
        .field("prefValue", &RuntimeProbe::prefValue)
        .field("logEveryFrames", &RuntimeProbe::logEveryFrames)
        .field("logInput", &RuntimeProbe::logInput);
}

}  // namespace gg

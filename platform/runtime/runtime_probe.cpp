#include "platform/runtime/runtime_probe.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"

namespace gg {

void RuntimeProbe::created() {
    Log::info(message);
    if (!prefKey.empty()) prefs().setInt(prefKey, prefValue);
}

void RuntimeProbe::everyFrame() {
    const int64_t f = world().time().frameCount;
    if (logEveryFrames > 0 && f % logEveryFrames == 0) Log::info("frame " + std::to_string(f));
}

GG_REGISTER(RuntimeProbe, Behaviour, "RuntimeProbe") {
    t.field("message", &RuntimeProbe::message)
        .field("prefKey", &RuntimeProbe::prefKey)
        .field("prefValue", &RuntimeProbe::prefValue)
        .field("logEveryFrames", &RuntimeProbe::logEveryFrames);
}

}  // namespace gg

// Fuzzes the track description parser and builds the spline of what parses.
#include <cstdint>
#include <string>

#include "platform/path/track_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto builder =
            gg::parseTrackDescription(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
        if (builder.segmentCount() > 0 && builder.plannedLength() < 5000) {
            auto spline = builder.build("fuzz");
            (void)spline.frameAt(spline.length() / 2);
        }
    } catch (const std::exception&) {
    }
    return 0;
}

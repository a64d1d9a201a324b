// Track descriptions in level data: a JSON array of segments turned into a TrackBuilder, e.g.
//   [{"type": "straight", "length": 30},
//    {"type": "arc", "radius": 12, "angle": 90, "turn": "left"},
//    {"type": "sbend", "length": 20, "offset": -3, "rise": 1}]
// "rise" is optional on every segment. Unknown types and fields are errors, so a typo cannot pass unseen.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/path/track_builder.h"

namespace gg {

// Reads the segments from JSON text. Throws PathError naming the source and, for a bad segment, its
// index (from 0), its type and the field.
TrackBuilder parseTrackDescription(std::string_view text, const std::string& source,
                                   const vec3& start = vec3(0), float headingDegrees = 0);
// The same from an already parsed value, such as a member of a level file.
TrackBuilder trackFromJson(const nlohmann::json& segments, const std::string& source,
                           const vec3& start = vec3(0), float headingDegrees = 0);

}  // namespace gg

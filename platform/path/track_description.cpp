/*
 * Turns a JSON array of segments into calls on a TrackBuilder, in array order, since a segment
 * starts where the one before it ended. parseTrackDescription() parses the text and hands the
 * value to trackFromJson(), which checks its shape, wraps an element in a SegmentReader to pull
 * out typed fields, and passes them to the builder. Malformed input ends the read at the first
 * problem with a PathError that carries the source and, inside the array, the segment index; no
 * partial builder is returned.
 */
#include "platform/path/track_description.h"

#include <algorithm>
#include <optional>

#include "platform/path/path_error.h"

namespace gg {

namespace {

using nlohmann::json;

// Reads the fields of one segment object and puts its place in front of errors. It holds a
// reference to the node, so the JSON value must outlive it.
struct SegmentReader {
    const json& node;
    std::string where;  // "<source>: segment <i> (<type>)"

    [[noreturn]] void fail(const std::string& what) const { throw PathError(where + ": " + what); }

    void allowOnly(std::initializer_list<std::string_view> fields) const {
        for (const auto& [key, value] : node.items())
            if (key != "type" && std::find(fields.begin(), fields.end(), key) == fields.end())
                fail("unknown field '" + key + "'");
    }

    // A field without a fallback is required. The fallback covers only an absent field: a "rise"
    // of null is present, so it fails as not a number instead of counting as 0.
    float number(const char* field, std::optional<float> fallback = std::nullopt) const {
        const auto it = node.find(field);
        if (it == node.end()) {
            if (fallback) return *fallback;
            fail(std::string("missing '") + field + "'");
        }
        if (!it->is_number()) fail(std::string("'") + field + "' must be a number, got " + it->type_name());
        return it->get<float>();
    }

    Turn turn() const {
        const auto it = node.find("turn");
        if (it == node.end()) fail("missing 'turn'");
        if (it->is_string()) {
            // The match is exact: "Left" falls through to the error below, as does a value that is
            // not text.
            if (*it == "left") return Turn::Left;
            if (*it == "right") return Turn::Right;
        }
        fail("'turn' must be \"left\" or \"right\", got " + it->dump());
    }
};

}  // namespace

TrackBuilder trackFromJson(const json& segments, const std::string& source, const vec3& start,
                           float headingDegrees) {
    if (!segments.is_array())
        throw PathError(source + ": a track is an array of segments, got " +
                        std::string(segments.type_name()));
    // Caught here, where the source is known; a builder without segments would otherwise fail only
    // later, in build().
    if (segments.empty()) throw PathError(source + ": a track needs at least one segment");
    TrackBuilder builder(start, headingDegrees);
    for (size_t i = 0; i < segments.size(); ++i) {
        const json& node = segments[i];
        const std::string at = source + ": segment " + std::to_string(i);
        if (!node.is_object())
            throw PathError(at + ": expected an object, got " + std::string(node.type_name()));
        const auto type = node.find("type");
        if (type == node.end()) throw PathError(at + ": missing 'type'");
        if (!type->is_string()) throw PathError(at + ": 'type' must be text, got " + type->dump());
        const std::string kind = type->get<std::string>();
        const SegmentReader r{node, at + " (" + kind + ")"};
        // Range checks live in the builder, whose message names the kind and the field; add the place.
        auto add = [&](auto&& step) {
            try {
                step();
            } catch (const PathError& e) {
                throw PathError(at + ": " + e.what());
            }
        };
        if (kind == "straight") {
            // Unknown fields are checked before required ones, so a misspelt "lenght" is reported
            // by name rather than as a missing 'length'.
            r.allowOnly({"length", "rise"});
            const float length = r.number("length"), rise = r.number("rise", 0.0f);
            add([&] { builder.straight(length, rise); });
        } else if (kind == "arc") {
            r.allowOnly({"radius", "angle", "turn", "rise"});
            const float radius = r.number("radius"), angle = r.number("angle"), rise = r.number("rise", 0.0f);
            // There is no default direction: an arc without 'turn' is an error.
            const Turn turn = r.turn();
            add([&] { builder.arc(radius, angle, turn, rise); });
        } else if (kind == "sbend") {
            r.allowOnly({"length", "offset", "rise"});
            const float length = r.number("length"), offset = r.number("offset"),
                        rise = r.number("rise", 0.0f);
            add([&] { builder.sBend(length, offset, rise); });
        } else {
            throw PathError(at + ": unknown type '" + kind + "' (expected straight, arc or sbend)");
        }
    }
    return builder;
}

TrackBuilder parseTrackDescription(std::string_view text, const std::string& source, const vec3& start,
                                   float headingDegrees) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw PathError(source + ": not valid JSON: " + e.what());
    }
    return trackFromJson(doc, source, start, headingDegrees);
}

}  // namespace gg

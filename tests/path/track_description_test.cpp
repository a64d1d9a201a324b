/*
 * Feeds track descriptions in JSON to the parser and compares the outcome with a track built by
 * hand or with an expected error. Good input goes through the parser to a builder, whose points,
 * end position and heading are compared. Bad input has to end in a PathError whose text leads to
 * the faulty place in the level file.
 */
#include "platform/path/track_description.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/path/path_error.h"

namespace {

using gg::vec3;

// Passes at exactly the tolerance too; a NaN coordinate makes the comparison false and so fails
// the match.
MATCHER_P2(Near, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}

TEST(TrackDescription, BuildsTheSameTrackAsTheBuilder) {
    const char* text = R"([
        {"type": "straight", "length": 30},
        {"type": "arc", "radius": 12, "angle": 90, "turn": "left"},
        {"type": "sbend", "length": 20, "offset": -3, "rise": 1},
        {"type": "arc", "radius": 8, "angle": 45.5, "turn": "right", "rise": -0.5}
    ])";
    // Heading 90 starts the track along +x, so the first 30 units lead from (1, 0, 2) to (31, 0,
    // 2).
    const gg::TrackBuilder parsed = gg::parseTrackDescription(text, "Levels/Level2.json", {1, 0, 2}, 90);
    gg::TrackBuilder expected({1, 0, 2}, 90);
    expected.straight(30).arc(12, 90, gg::Turn::Left).sBend(20, -3, 1).arc(8, 45.5f, gg::Turn::Right, -0.5f);
    // Fatal on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(parsed.points().size(), expected.points().size());
    for (size_t i = 0; i < parsed.points().size(); ++i)
        EXPECT_THAT(parsed.points()[i], Near(expected.points()[i], 1e-6f)) << i;
    // Along +x to (31, 0, 2), left round a centre at (31, 0, 14) to (43, 0, 14) facing +z, 3 to the left
    // and 20 on to (40, 1, 34), then right round a centre at (48, 1, 34) and down by 0.5.
    const float a = glm::radians(45.5f);
    // Checked against geometry as well, since the comparison above would miss an error shared by
    // both builders. With cos and sin of 45.5 degrees near 0.701 and 0.713, the end lies at about
    // (42.39, 0.5, 39.71). The heading goes from 90 to 0 in the left arc, stays 0 through the bend
    // and ends at 45.5.
    EXPECT_THAT(parsed.position(), Near(vec3(48 - 8 * std::cos(a), 0.5f, 34 + 8 * std::sin(a)), 1e-4f));
    EXPECT_NEAR(parsed.headingDegrees(), 45.5f, 1e-4f);
}

TEST(TrackDescription, AMemberOfALevelFileReadsTheSame) {
    const auto level = nlohmann::json::parse(R"({"track": [{"type": "straight", "length": 5}]})");
    const gg::Spline s = gg::trackFromJson(level["track"], "Levels/Level1.json").build("Track");
    EXPECT_NEAR(s.length(), 5.0f, 1e-5f);
}

// Segments are counted from 0. Errors about a missing, unknown or wrongly typed field give the
// segment type in brackets, while errors about a number out of range put the type next to the
// field name.
TEST(TrackDescription, ErrorsNameTheSourceSegmentAndField) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"type": "straight"})", "L.json: a track is an array of segments, got object"},
        {"[]", "L.json: a track needs at least one segment"},
        {R"([{"type": "straight", "length": 1}, 7])", "L.json: segment 1: expected an object, got number"},
        {R"([{"length": 1}])", "L.json: segment 0: missing 'type'"},
        {R"([{"type": 3}])", "L.json: segment 0: 'type' must be text, got 3"},
        {R"([{"type": "loop"}])", "L.json: segment 0: unknown type 'loop' (expected straight, arc or sbend)"},
        {R"([{"type": "straight"}])", "L.json: segment 0 (straight): missing 'length'"},
        {R"([{"type": "straight", "length": "30"}])",
         "L.json: segment 0 (straight): 'length' must be a number, got string"},
        {R"([{"type": "straight", "length": 30, "lenght": 3}])",
         "L.json: segment 0 (straight): unknown field 'lenght'"},
        {R"([{"type": "straight", "length": -4}])",
         "L.json: segment 0: straight 'length' must be a positive number up to 100000, got -4"},
        {R"([{"type": "straight", "length": 4}, {"type": "arc", "radius": 5, "angle": 90}])",
         "L.json: segment 1 (arc): missing 'turn'"},
        {R"([{"type": "arc", "radius": 5, "angle": 90, "turn": "up"}])",
         "L.json: segment 0 (arc): 'turn' must be \"left\" or \"right\", got \"up\""},
        {R"([{"type": "arc", "radius": 5, "angle": 90, "turn": "left", "rise": null}])",
         "L.json: segment 0 (arc): 'rise' must be a number, got null"},
        {R"([{"type": "arc", "radius": 5, "angle": -90, "turn": "left"}])",
         "L.json: segment 0: arc 'angle' must be a number of degrees above 0 and up to 360, got -90"},
        {R"([{"type": "sbend", "length": 5}])", "L.json: segment 0 (sbend): missing 'offset'"},
        {R"([{"type": "sbend", "length": 5, "offset": 6}])",
         "L.json: segment 0: sbend 'offset' must be a number no larger than the length (5), got 6"},
    };
    // The checks in this loop are not fatal, so one wrong message does not hide the results of the
    // later cases.
    for (const Case& c : cases) {
        try {
            gg::parseTrackDescription(c.text, "L.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const gg::PathError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(TrackDescription, BrokenJsonNamesTheSourceAndThePlace) {
    try {
        // The second line starts with a space, so the brace standing where a value should be is
        // its 12th character. Only the start of the message and the position are compared, which
        // leaves the rest of the wording free.
        gg::parseTrackDescription("[{\"type\": \"straight\",\n \"length\": }]", "Levels/Level4.json");
        FAIL() << "accepted broken JSON";
    } catch (const gg::PathError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("Levels/Level4.json: not valid JSON: "));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("line 2, column 12"));
    }
}

}  // namespace

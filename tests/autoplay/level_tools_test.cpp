// The level generators build one level from a description file into a folder of the designer's own,
// which the game and the validator take with --resources; a plan that cannot be won is refused with
// the reason.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/autoplay/level_validator.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun tool(const std::string& script, const std::string& args) {
    const std::string cmd =
        "python3 " + std::string(GG_SOURCE_DIR) + "/tools/" + script + " " + args + " 2>&1";
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(p));
    return r;
}

const char* kTrack = R"("ground": [0.72, 0.90, 0.66], "road": [1.0, 0.86, 0.90],
 "segments": [{"type": "straight", "length": 60}, {"type": "arc", "radius": 40, "angle": 45, "turn": "left"},
              {"type": "straight", "length": 150}])";

// Each generator, given an output folder and a description file, writes that one level there and
// nothing in the shipped assets; a level order in the folder puts it in play, and it passes the
// validator with every end of its kind.
TEST(LevelTools, EachGeneratorBuildsOneLevelIntoTheGivenFolderAndTheValidatorPassesIt) {
    struct Case {
        const char* script;
        const char* file;
        std::string description;
        const char* kind;
        std::vector<std::string> ends;
    };
    const std::vector<Case> cases = {
        {"make_runner_levels.py",
         "DesignerDash",
         std::string(R"({"file": "DesignerDash", "name": "Designer Dash",
 "speed": 8.0, "mud": 3.5, "change": "LV1_ChangeCam", )") +
             kTrack + R"(, "recipe": "L30 W+ Z+ C- A+ G- L3+ M+ Z- C+ L2- G+ A- C+"})",
         "runner",
         {"win", "Step2", "Step4", "Step6"}},
        {"make_dressup_levels.py",
         "DesignerParade",
         std::string(R"({"file": "DesignerParade", "name": "Designer Parade", "speed": 7.0, "slow": 3.0, )") +
             kTrack + R"(, "conditions": {"1": "Bow", "2": "Shoes", "3": "Hair"},
 "rows": [[16, [[-1, "DirtyBow"], [0, "Wings"], [1, "DirtyShoes"]]], [28, [[-1, "Slit"], [1, "Hair", "cond3"]]],
          [40, [[-1, "Wall"], [0, "Wall"]]], [52, [[-1, "Bow", "cond1"], [1, "DirtyClothes"]]], [64, "meet1"],
          [84, [[-1, "Clothes"], [0, "Slit"], [1, "DirtyBow"]]], [98, "photo"],
          [114, [[-1, "Shoes", "cond2"], [0, "DirtyShoes"], [1, "Wall"]]], [126, "meet2"],
          [158, [[-1, "DirtyClothes"], [0, "Hair"], [1, "Slit"]]], [170, "meet3"],
          [184, [[-1, "Slit"], [0, "Bow"], [1, "DirtyShoes"]]], [198, [[-1, "Slit"], [1, "Wings"]]]]})",
         "dress-up",
         {"win", "Step2", "Step4", "Step6", "mud"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        gg::test::TempFolder dir;
        const fs::path desc = dir.write("desc.json", c.description);
        const fs::path out = dir / "mine";
        const ToolRun r = tool(c.script, "--out " + out.string() + " --level " + desc.string());
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string level = std::string("LevelPrefabs/") + c.file + ".json";
        EXPECT_TRUE(fs::exists(out / level)) << r.out;
        // One level is one file: what it nests comes from the shipped assets behind the folder.
        EXPECT_FALSE(fs::exists(out / "Prefabs"));
        EXPECT_FALSE(fs::exists(fs::path(GG_SOURCE_DIR) / "assets" / level));

        dir.write("mine/Xml/LevelOrder1.xml", std::string("<LevelOrder>\n  <!-- mine -->\n  <Level id=\"") +
                                                  c.file + "\"/>\n</LevelOrder>\n");
        gg::EngineOptions o;
        o.resourceRoots = {out.string(), std::string(GG_SOURCE_DIR) + "/assets"};
        const auto reports = gg::autoplay::ValidateLevels(o);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, c.kind);
        EXPECT_EQ(reports[0].problems, std::vector<std::string>{});
        EXPECT_EQ(reports[0].ends, c.ends);
    }
}

// Each refusal names the level and says why: the score a win needs against the best a plan makes,
// the fruit on the track and which of them no clean plan can take, the row no plan gets past; nothing
// is written.
TEST(LevelTools, APlanThatCannotBeWonIsRefusedWithTheReason) {
    struct Case {
        const char* script;
        std::string description;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"make_runner_levels.py",
         std::string(
             R"({"file": "Starved", "name": "Starved", "speed": 8.0, "mud": 3.5, "change": "Ondisable", )") +
             kTrack + R"(, "recipe": "L3+ G- C+"})",
         {"Starved: no winning plan", "needs a score of 12 or more", "the best plan scores 4",
          "4 fruit on the track", "no plan that loses at Step4: that needs a final score of 8 or 9"}},
        // A mud wall with no side (`M0`) puts its fruit in the lane of its slits.
        {"make_runner_levels.py",
         std::string(
             R"({"file": "Walled", "name": "Walled", "speed": 9.0, "mud": 3.5, "change": "Ondisable", )") +
             kTrack + R"(, "recipe": "L2- L2- M0"})",
         {"Walled: no winning plan", "the best plan scores 4", "5 fruit on the track",
          "1 of them no plan clear of the slits can take: at 210 in lane +0"}},
        {"make_runner_levels.py",
         std::string(
             R"({"file": "Rushed", "name": "Rushed", "speed": 16.0, "mud": 3.5, "change": "Ondisable", )") +
             kTrack + R"(, "recipe": "L3+ L3- L3+ L3- L3+"})",
         {"Rushed: no plan gets past the row at",
          "at a speed of 16 the rows before it are too close together"}},
        {"make_dressup_levels.py",
         std::string(R"({"file": "Dull", "name": "Dull", "speed": 7.0, "slow": 3.0, )") + kTrack +
             R"(, "conditions": {"1": "Bow", "2": "Shoes", "3": "Hair"},
 "rows": [[16, [[-1, "DirtyBow"], [0, "Wings"], [1, "DirtyShoes"]]], [52, [[-1, "Bow", "cond1"], [1, "Slit"]]],
          [64, "meet1"], [98, "photo"]]})",
         {"Dull: ", "no plan that wins: that needs a score of 5 or more, clean",
          "the track has 2 clean item(s)", "the best score any plan makes is 2"}},
        {"make_runner_levels.py",
         R"({"file": "Broken", "speed": 8.0})",
         {"missing change, ground, mud, name"}},
    };
    for (const Case& c : cases) {
        gg::test::TempFolder dir;
        const fs::path desc = dir.write("desc.json", c.description);
        const ToolRun r = tool(c.script, "--out " + (dir / "mine").string() + " --level " + desc.string());
        EXPECT_NE(r.status, 0) << r.out;
        for (const std::string& s : c.says) EXPECT_NE(r.out.find(s), std::string::npos) << s << "\n" << r.out;
        EXPECT_FALSE(fs::exists(dir / "mine")) << r.out;
    }
}

}  // namespace

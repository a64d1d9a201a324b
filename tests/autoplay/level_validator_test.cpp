/*
 * Checks the level validator by feeding it deliberately damaged levels alongside good ones. Most
 * tests load a shipped level as JSON, alter it in memory, write it under a new name into a
 * temporary resource root, list it in that root's level order and run ValidateLevels with the
 * shipped assets behind it. Reports are then read by index, so a level's place in the order
 * decides which expectations it meets. The printed table, and in one test the command line
 * program, must agree with the reports. The last two tests apply the validator's rules to the
 * documentation's sample level and text.
 */
#include "game/autoplay/level_validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "game/autoplay/level_structure.h"

namespace {

namespace fs = std::filesystem;

// A resource root searched before the shipped assets, holding a level order and altered levels.
struct Overlay {
    // Root of the overlay. Tests write their altered levels straight into its LevelPrefabs folder,
    // which the constructor has already created.
    fs::path path;
    // Two random numbers in the folder name keep test processes running side by side out of each
    // other's files. Both subfolders must exist up front because std::ofstream does not create
    // directories.
    Overlay() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("gg-validator-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path / "Xml");
        fs::create_directories(path / "LevelPrefabs");
    }
    // The error_code overload reports a failed removal through ec instead of throwing, since an
    // exception leaving a destructor would end the test program.
    ~Overlay() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Replaces the whole order file on each call, so the last call decides which levels are played
    // and in which sequence. The ids go in as they are, without XML escaping.
    void order(const std::vector<std::string>& ids) {
        std::ofstream out(path / "Xml/LevelOrder1.xml");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelOrder>\n";
        for (const std::string& id : ids) out << "  <Level id=\"" << id << "\"/>\n";
        out << "</LevelOrder>\n";
    }
    // The overlay comes first in the list, so its order file is found ahead of the shipped one,
    // while prefabs the altered levels nest still resolve from the shipped assets.
    gg::EngineOptions options() const {
        gg::EngineOptions o;
        o.resourceRoots = {path.string(), std::string(GG_SOURCE_DIR) + "/assets"};
        return o;
    }
};

// Drops every fruit after the first `keep` from the level's pickups, so no run can score enough.
void dropFruits(nlohmann::json& node, int keep, int& seen) {
    // The same function handles the document and its objects: "children" is walked here and
    // "roots" further down. Only entries of a children array can be erased, never a root itself.
    if (node.is_object() && node.contains("children")) {
        auto& kids = node["children"];
        for (auto it = kids.begin(); it != kids.end();) {
            const bool fruit = it->value("name", "").rfind("Fruit", 0) == 0;
            // The && makes seen advance for fruit only, and it counts dropped fruit too, so it
            // ends as the total met. With keep at 6, the sixth fruit compares 5 and stays, and the
            // seventh compares 6 and goes. erase returns the next element, so the iterator is
            // stepped only in the other branch.
            if (fruit && seen++ >= keep)
                it = kids.erase(it);
            else
                dropFruits(*it++, keep, seen);
        }
    }
    if (node.is_object() && node.contains("roots"))
        for (auto& r : node["roots"]) dropFruits(r, keep, seen);
}

// Returns a fresh copy for the test to edit; the asset on disk is only read. If the file cannot be
// opened, parse throws on the empty input and the test fails there.
nlohmann::json shippedLevel(const std::string& name) {
    std::ifstream in(std::string(GG_SOURCE_DIR) + "/assets/LevelPrefabs/" + name + ".json");
    return nlohmann::json::parse(in);
}

// The first object (depth first) for which `pick` returns true.
nlohmann::json* findObject(nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& pick) {
    // The node itself is tested before its children, and null means no match. The result points
    // into the caller's document, so edits through it change that document, and it must not be
    // used after an array holding it has been erased from.
    if (!node.is_object()) return nullptr;
    if (pick(node)) return &node;
    if (node.contains("children"))
        for (auto& kid : node["children"])
            if (nlohmann::json* found = findObject(kid, pick)) return found;
    return nullptr;
}

// Returns a reference into the object so that callers can edit fields in place. A missing type
// throws, which stops the test instead of letting it go on with an unaltered level.
nlohmann::json& componentOf(nlohmann::json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c.value("type", "") == type) return c;
    throw std::runtime_error("no " + type);
}

// The words must all occur in one and the same problem, in whatever order. A template name in one
// message and a field name in another do not count as a match, which ties the fault to its place.
bool mentions(const std::vector<std::string>& problems, const std::vector<std::string>& words) {
    for (const std::string& p : problems) {
        bool all = true;
        for (const std::string& w : words) all = all && p.find(w) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Good and bad levels share one run, which also shows that a failing level does not keep the ones
// after it from being validated.
TEST(LevelValidator, PassesShippedLevelsOfBothKindsAndFailsAMissingTemplateAndAnUnwinnableLevel) {
    Overlay overlay;
    nlohmann::json level = shippedLevel("RunnerLevel1");
    int seen = 0;
    dropFruits(level, 6, seen);
    // Guards the setup: unless more than six fruit were met, nothing was dropped and the level
    // would still be the shipped one.
    ASSERT_GT(seen, 6);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the validator reads it.
    std::ofstream(overlay.path / "LevelPrefabs/Starved.json") << level.dump();
    // A dress-up level whose clean accessories are all dirty ones: it cannot be won.
    std::string soiled = shippedLevel("DressLevel2").dump();
    // Works on the serialised text, where the closing quote in each pattern stops it matching a
    // longer prefab name. Every search restarts from the beginning, and the loop ends because no
    // replacement contains the text it replaces.
    for (const auto& [clean, dirty] : std::vector<std::pair<std::string, std::string>>{
             {"Prefabs/DressWings\"", "Prefabs/DressDirtyBow\""},
             {"Prefabs/DressHair\"", "Prefabs/DressDirtyShoes\""},
             {"Prefabs/DressBow\"", "Prefabs/DressDirtyBow\""},
             {"Prefabs/DressClothes\"", "Prefabs/DressDirtyClothes\""},
             {"Prefabs/DressShoes\"", "Prefabs/DressDirtyShoes\""}})
        for (size_t at; (at = soiled.find(clean)) != std::string::npos;)
            soiled.replace(at, clean.size(), dirty);
    std::ofstream(overlay.path / "LevelPrefabs/Soiled.json") << soiled;
    // The positions here are the report indices used below: 0 and 3 are sound, while 1, 2 and 4
    // must fail.
    overlay.order({"RunnerLevel2", "NoSuchLevel", "Starved", "DressLevel1", "Soiled"});

    const std::vector<gg::autoplay::LevelReport> reports = gg::autoplay::ValidateLevels(overlay.options());
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0].kind, "runner");
    EXPECT_EQ(reports[0].problems, std::vector<std::string>{});
    EXPECT_EQ(reports[0].ends, (std::vector<std::string>{"win", "Step2", "Step4", "Step6"}));
    // The best and worst scores have to span the stairs: 12 is the score the runner generator
    // demands for a win, and 7 lies just under the 8 or 9 it gives for a Step4 loss.
    EXPECT_LE(reports[0].worst, 7);
    EXPECT_GE(reports[0].best, 12);

    // A template that cannot be found still gets a report in its own slot, with the kind "broken"
    // and its name in the first problem.
    EXPECT_EQ(reports[1].kind, "broken");
    ASSERT_FALSE(reports[1].problems.empty());
    EXPECT_NE(reports[1].problems[0].find("NoSuchLevel"), std::string::npos) << reports[1].problems[0];

    EXPECT_EQ(reports[2].kind, "runner");
    // With six fruit left, the lowest end is the only one within reach. The unreachable win must
    // be listed first among the problems.
    EXPECT_EQ(reports[2].ends, std::vector<std::string>{"Step2"});
    ASSERT_FALSE(reports[2].problems.empty());
    EXPECT_EQ(reports[2].problems[0].rfind("win: ", 0), 0u) << reports[2].problems[0];

    // A dress-up level reaches every end of its stairs, the win with all three companions.
    EXPECT_EQ(reports[3].kind, "dress-up");
    EXPECT_EQ(reports[3].problems, std::vector<std::string>{});
    EXPECT_EQ(reports[3].ends, (std::vector<std::string>{"win", "Step2", "Step4", "Step6", "mud"}));
    EXPECT_EQ(reports[3].companions, 3);
    // These bounds follow the dress-up bands: a score of 1 ends at Step2, 2 at Step4 and 5 wins,
    // so the level must allow both less than 2 and at least 5.
    EXPECT_LT(reports[3].worst, 2);
    EXPECT_GE(reports[3].best, 5);

    EXPECT_EQ(reports[4].kind, "dress-up");
    EXPECT_EQ(reports[4].ends, std::vector<std::string>{"Step2"})
        << ::testing::PrintToString(reports[4].problems);
    ASSERT_FALSE(reports[4].problems.empty());
    EXPECT_EQ(reports[4].problems[0].rfind("win: ", 0), 0u) << reports[4].problems[0];

    std::ostringstream table;
    // The return value serves as a process exit status, so it is 1 however many levels fail; the
    // count of 3 appears only in the text.
    EXPECT_EQ(gg::autoplay::PrintLevelReports(reports, table), 1);
    EXPECT_NE(table.str().find("3 level(s) failed"), std::string::npos) << table.str();
    EXPECT_NE(table.str().find("dress-up"), std::string::npos) << table.str();
}

// Levels that exist but whose template is broken inside: each is reported broken, with a problem that
// names the template file and the place of the fault, and the validation fails.
TEST(LevelValidator, ReportsABrokenReferenceInsideALevelTemplate) {
    Overlay overlay;
    auto isPlayer = [](const nlohmann::json& o) { return o.value("name", "") == "Player"; };
    // A field referencing an object the level does not have.
    nlohmann::json badRef = shippedLevel("DressLevel1");
    nlohmann::json* player = findObject(badRef, isPlayer);
    ASSERT_TRUE(player);
    // Assigning replaces whatever the field held with a reference to a path absent from the level.
    // The field name and that path are both looked for in the problem below.
    componentOf(*player, "UR_Lv2_PlayeController")["fields"]["endCam"] = {{"ref", "EndCamAnchor/NoSuchCam"}};
    std::ofstream(overlay.path / "LevelPrefabs/BadRef.json") << badRef.dump();
    // A nested template that is not there.
    nlohmann::json badNested = shippedLevel("RunnerLevel1");
    // Both prefixes are required, so the match is a fruit that nests a prefab and not an object
    // that merely has a fruit's name.
    nlohmann::json* fruit = findObject(badNested, [](const nlohmann::json& o) {
        return o.value("template", "").rfind("Prefabs/", 0) == 0 &&
               o.value("name", "").rfind("Fruit", 0) == 0;
    });
    ASSERT_TRUE(fruit);
    // Copied out because the problem is expected to name the object holding the bad template as
    // well as the template itself.
    const std::string fruitName = (*fruit)["name"];
    (*fruit)["template"] = "Prefabs/NoSuchFruit";
    std::ofstream(overlay.path / "LevelPrefabs/BadNested.json") << badNested.dump();
    // An effect template field naming a template that is not there.
    nlohmann::json badEffect = shippedLevel("DressLevel2");
    // The pointer is aimed at the second dress-up document here; the earlier value still points
    // into badRef.
    player = findObject(badEffect, isPlayer);
    ASSERT_TRUE(player);
    componentOf(*player,
                "UR_Lv2_PlayeController")["fields"]["upgradeFX"] = {{"template", "Prefabs/NoSuchFX"}};
    std::ofstream(overlay.path / "LevelPrefabs/BadEffect.json") << badEffect.dump();
    overlay.order({"BadRef", "BadNested", "BadEffect"});

    const std::vector<gg::autoplay::LevelReport> reports = gg::autoplay::ValidateLevels(overlay.options());
    ASSERT_EQ(reports.size(), 3u);
    for (const auto& r : reports) EXPECT_EQ(r.kind, "broken") << r.templateName;
    EXPECT_TRUE(mentions(reports[0].problems,
                         {"LevelPrefabs/BadRef", "Follow/Player", "endCam", "EndCamAnchor/NoSuchCam"}))
        << ::testing::PrintToString(reports[0].problems);
    EXPECT_TRUE(mentions(reports[1].problems, {"LevelPrefabs/BadNested", fruitName, "Prefabs/NoSuchFruit"}))
        << ::testing::PrintToString(reports[1].problems);
    EXPECT_TRUE(mentions(reports[2].problems,
                         {"LevelPrefabs/BadEffect", "Follow/Player", "upgradeFX", "Prefabs/NoSuchFX"}))
        << ::testing::PrintToString(reports[2].problems);
    std::ostringstream table;
    EXPECT_EQ(gg::autoplay::PrintLevelReports(reports, table), 1);
    EXPECT_NE(table.str().find("3 level(s) failed"), std::string::npos) << table.str();
}

}  // namespace

namespace {

// Removes every object (depth first) for which `pick` returns true; returns how many went.
int removeObjects(nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& pick) {
    int removed = 0;
    // A node without children ends the recursion. The node passed in is never offered to pick,
    // only its descendants are.
    if (!node.is_object() || !node.contains("children")) return 0;
    auto& kids = node["children"];
    for (auto it = kids.begin(); it != kids.end();) {
        // A picked object goes with its whole subtree and counts as one, so matches nested inside
        // it are not added to the total.
        if (pick(*it)) {
            it = kids.erase(it);
            ++removed;
        } else {
            removed += removeObjects(*it++, pick);
        }
    }
    return removed;
}

// The structure the game looks up is checked before a level is played: a misspelt finish line tag
// (and no spot for the fireworks), stairs without their triggers, a camera reference left unset and a start
// camera without its camera each fail the level, naming the template file and the object, and
// `--validate-levels` exits non-zero. The order file's comments are no levels, for the validator as for
// the game.
TEST(LevelValidator, RejectsALevelMissingItsFinishLineStairsOrACamera) {
    Overlay overlay;
    nlohmann::json misspelt = shippedLevel("RunnerLevel1");
    nlohmann::json* finish =
        findObject(misspelt, [](const nlohmann::json& o) { return o.value("tag", "") == "FinishLine"; });
    ASSERT_TRUE(finish);
    (*finish)["tag"] = "Finishline";
    // The count must be exactly 1: it proves the level had a fireworks spot and that none is left.
    ASSERT_EQ(
        removeObjects(misspelt, [](const nlohmann::json& o) { return o.value("name", "") == "FireworkPos"; }),
        1);
    std::ofstream(overlay.path / "LevelPrefabs/Misspelt.json") << misspelt.dump();

    nlohmann::json noStairs = shippedLevel("DressLevel1");
    // More than four have to go because five different tags, from Step to StepEnd, are expected to
    // be reported missing.
    ASSERT_GT(removeObjects(noStairs,
                            [](const nlohmann::json& o) { return o.value("tag", "").rfind("Step", 0) == 0; }),
              4);
    std::ofstream(overlay.path / "LevelPrefabs/NoStairs.json") << noStairs.dump();

    nlohmann::json noCamera = shippedLevel("RunnerLevel2");
    nlohmann::json* player =
        findObject(noCamera, [](const nlohmann::json& o) { return o.value("name", "") == "Player"; });
    ASSERT_TRUE(player);
    // erase by key returns how many entries it removed, so 1 proves that the reference was set
    // before and is now gone.
    ASSERT_EQ(componentOf(*player, "UR_PlayeController")["fields"].erase("winCam"), 1u);
    nlohmann::json* first =
        findObject(noCamera, [](const nlohmann::json& o) { return o.value("tag", "") == "FirstCam"; });
    ASSERT_TRUE(first);
    // Only the Camera component is taken out. The object keeps its FirstCam tag, so the validator
    // has to notice the missing component, not a missing object.
    auto& comps = (*first)["components"];
    comps.erase(std::remove_if(comps.begin(), comps.end(),
                               [](const nlohmann::json& c) { return c.value("type", "") == "Camera"; }),
                comps.end());
    std::ofstream(overlay.path / "LevelPrefabs/NoCamera.json") << noCamera.dump();

    // Written by hand because order() cannot emit comments. The commented-out "Old" entry would
    // add a fourth report if comments were read as levels.
    std::ofstream(overlay.path / "Xml/LevelOrder1.xml")
        << "<?xml version=\"1.0\"?>\n<!-- a designer's notes -->\n<LevelOrder>\n  <!-- the broken ones -->\n"
           "  <Level id=\"Misspelt\"/>\n  <Level id=\"NoStairs\"/>\n  <!-- <Level id=\"Old\"/> -->\n"
           "  <Level id=\"NoCamera\"/>\n</LevelOrder>\n";

    const std::vector<gg::autoplay::LevelReport> reports = gg::autoplay::ValidateLevels(overlay.options());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(mentions(reports[0].problems,
                         {"LevelPrefabs/Misspelt", "'Meadow Dash'", "no object tagged \"FinishLine\""}))
        << ::testing::PrintToString(reports[0].problems);
    EXPECT_TRUE(mentions(reports[0].problems, {"LevelPrefabs/Misspelt", "no object named \"FireworkPos\""}))
        << ::testing::PrintToString(reports[0].problems);
    // The quotes are part of the searched text, so a message about "Step2" cannot stand in for the
    // one about "Step".
    for (const char* step : {"\"Step\"", "\"Step2\"", "\"Step4\"", "\"Step6\"", "\"StepEnd\""})
        EXPECT_TRUE(
            mentions(reports[1].problems, {"LevelPrefabs/NoStairs", "no object tagged " + std::string(step)}))
            << step << " " << ::testing::PrintToString(reports[1].problems);
    EXPECT_TRUE(mentions(reports[2].problems, {"LevelPrefabs/NoCamera", "/Follow/Player'",
                                               "UR_PlayeController.winCam is not set"}))
        << ::testing::PrintToString(reports[2].problems);
    EXPECT_TRUE(mentions(reports[2].problems,
                         {"LevelPrefabs/NoCamera", "/Follow/FirstCam'", "tagged \"FirstCam\" has no Camera"}))
        << ::testing::PrintToString(reports[2].problems);
    std::ostringstream table;
    EXPECT_EQ(gg::autoplay::PrintLevelReports(reports, table), 1);
    EXPECT_NE(table.str().find("3 level(s) failed"), std::string::npos) << table.str();

    // The command line says the same and fails.
    const std::string gallop = std::string(GG_BINARY_DIR) + "/gallop";
    // The checks above have already run by now; without the built program only the command line
    // part is left out, and the test shows as skipped.
    if (!fs::exists(gallop)) GTEST_SKIP() << "no gallop";
    // Standard error is merged into standard output because popen hands back a single stream, and
    // the messages are searched for in the combined text.
    const std::string cmd = gallop + " --validate-levels --resources " + overlay.path.string() + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The output is read to its end first, so the program cannot stall on a full pipe. pclose then
    // waits for it and returns a wait status, from which WEXITSTATUS takes the exit code.
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 1) << out;
    for (const char* line : {"LevelPrefabs/Misspelt: 'Meadow Dash': no object tagged \"FinishLine\"",
                             "LevelPrefabs/NoStairs: 'Royal Parade': no object tagged \"StepEnd\"",
                             "UR_PlayeController.winCam is not set", "3 level(s) failed"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

// The hand-written level docs/levels.md shows, in a resource folder of its own with its own level
// order, passes the validator: its structure and every end.
TEST(LevelValidator, TheDocumentedMinimalLevelPasses) {
    gg::EngineOptions o;
    // The documentation folder stands where the overlay does in the other tests: its order file is
    // found first, which is why a single report is expected below.
    o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/docs/minimal_level",
                       std::string(GG_SOURCE_DIR) + "/assets"};
    const std::vector<gg::autoplay::LevelReport> reports = gg::autoplay::ValidateLevels(o);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].templateName, "MinimalRunner");
    EXPECT_EQ(reports[0].kind, "runner");
    EXPECT_EQ(reports[0].problems, std::vector<std::string>{});
    EXPECT_EQ(reports[0].ends, (std::vector<std::string>{"win", "Step2", "Step4", "Step6"}));
}

// docs/levels.md names every scene reference the structure check asks of each controller, so a
// reference added to the check is documented for the designers who write levels by hand.
TEST(LevelValidator, TheLevelsDocNamesEveryReferenceTheCheckAsksFor) {
    std::ifstream in(std::string(GG_SOURCE_DIR) + "/docs/levels.md");
    const std::string doc{std::istreambuf_iterator<char>(in), {}};
    // An unreadable file also leaves the string empty; stopping here gives one clear failure
    // instead of one for every reference.
    ASSERT_FALSE(doc.empty());
    for (const char* kind : {"runner", "dress-up"})
        for (const gg::autoplay::RequiredReference& r : gg::autoplay::ControllerReferences(kind)) {
            // The backticks demand the exact name set as code, so a field whose name is merely
            // part of a longer word in the text does not pass.
            EXPECT_NE(doc.find("`" + std::string(r.field) + "`"), std::string::npos)
                << kind << " " << r.field;
            // An entry whose component name is empty asks for no particular component, so only its
            // field name has to be documented.
            if (*r.component) {
                EXPECT_NE(doc.find("`" + std::string(r.component) + "`"), std::string::npos)
                    << kind << " " << r.field << " " << r.component;
            }
        }
}

}  // namespace

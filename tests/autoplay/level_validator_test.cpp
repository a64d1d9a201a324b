#include "game/autoplay/level_validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A resource root searched before the shipped assets, holding a level order and altered levels.
struct Overlay {
    fs::path path;
    Overlay() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("gg-validator-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path / "Xml");
        fs::create_directories(path / "LevelPrefabs");
    }
    ~Overlay() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void order(const std::vector<std::string>& ids) {
        std::ofstream out(path / "Xml/LevelOrder1.xml");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelOrder>\n";
        for (const std::string& id : ids) out << "  <Level id=\"" << id << "\"/>\n";
        out << "</LevelOrder>\n";
    }
    gg::EngineOptions options() const {
        gg::EngineOptions o;
        o.resourceRoots = {path.string(), std::string(GG_SOURCE_DIR) + "/assets"};
        return o;
    }
};

// Drops every fruit after the first `keep` from the level's pickups, so no run can score enough.
void dropFruits(nlohmann::json& node, int keep, int& seen) {
    if (node.is_object() && node.contains("children")) {
        auto& kids = node["children"];
        for (auto it = kids.begin(); it != kids.end();) {
            const bool fruit = it->value("name", "").rfind("Fruit", 0) == 0;
            if (fruit && seen++ >= keep)
                it = kids.erase(it);
            else
                dropFruits(*it++, keep, seen);
        }
    }
    if (node.is_object() && node.contains("roots"))
        for (auto& r : node["roots"]) dropFruits(r, keep, seen);
}

TEST(LevelValidator, PassesAShippedLevelAndFailsAMissingTemplateAndAnUnwinnableLevel) {
    Overlay overlay;
    std::ifstream in(std::string(GG_SOURCE_DIR) + "/assets/LevelPrefabs/RunnerLevel1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    int seen = 0;
    dropFruits(level, 6, seen);
    ASSERT_GT(seen, 6);
    std::ofstream(overlay.path / "LevelPrefabs/Starved.json") << level.dump();
    overlay.order({"RunnerLevel2", "NoSuchLevel", "Starved"});

    const std::vector<gg::autoplay::LevelReport> reports = gg::autoplay::ValidateLevels(overlay.options());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].kind, "runner");
    EXPECT_EQ(reports[0].problems, std::vector<std::string>{});
    EXPECT_EQ(reports[0].ends, (std::vector<std::string>{"win", "Step2", "Step4", "Step6"}));
    EXPECT_LE(reports[0].worst, 7);
    EXPECT_GE(reports[0].best, 12);

    EXPECT_EQ(reports[1].kind, "broken");
    ASSERT_FALSE(reports[1].problems.empty());
    EXPECT_NE(reports[1].problems[0].find("NoSuchLevel"), std::string::npos) << reports[1].problems[0];

    EXPECT_EQ(reports[2].kind, "runner");
    EXPECT_EQ(reports[2].ends, std::vector<std::string>{"Step2"});
    ASSERT_FALSE(reports[2].problems.empty());
    EXPECT_EQ(reports[2].problems[0].rfind("win: ", 0), 0u) << reports[2].problems[0];

    std::ostringstream table;
    EXPECT_EQ(gg::autoplay::PrintLevelReports(reports, table), 1);
    EXPECT_NE(table.str().find("2 level(s) failed"), std::string::npos) << table.str();
}

}  // namespace

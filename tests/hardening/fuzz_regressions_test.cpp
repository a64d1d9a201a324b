// Inputs the game-loader fuzzers (fuzz/) once failed on, replayed through the same checks: each must
// now end in a clean error or a kept property. The folder regressions/<fuzz target>/ holds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/loader_checks.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::pair<std::string, std::string>> inputsOf(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto folder = std::filesystem::path(GG_SOURCE_DIR) / "tests/hardening/regressions" / target;
    if (!std::filesystem::is_directory(folder)) return out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        out.emplace_back(entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return out;
}

class FuzzRegressions : public ::testing::Test {
protected:
    gg::test::TempFolder data;
    std::unique_ptr<gg::Engine> engine;
    void SetUp() override {
        gg::EngineOptions o;
        o.headless = true;
        o.dataDir = data.path().string();
        engine = std::make_unique<gg::Engine>(o);
    }
    void TearDown() override { engine.reset(); }
};

TEST_F(FuzzRegressions, EveryKnownInputPassesItsTargetsChecks) {
    int seen = 0;
    for (const auto& [name, text] : inputsOf("xml_extend_fuzz")) {
        ++seen;
        EXPECT_NO_THROW(gg::fuzz::CheckXmlExtend(*engine, text)) << name;
    }
    for (const auto& [name, text] : inputsOf("shop_save_fuzz")) {
        ++seen;
        EXPECT_NO_THROW(gg::fuzz::CheckShopSave(text)) << name;
    }
    for (const auto& [name, text] : inputsOf("shop_catalogue_fuzz")) {
        ++seen;
        EXPECT_NO_THROW(gg::fuzz::CheckShopCatalogue(*engine, text)) << name;
    }
    EXPECT_GT(seen, 0);
    for (const auto& [name, text] : inputsOf("level_order_fuzz"))
        EXPECT_NO_THROW(gg::fuzz::CheckLevelOrder(text)) << name;
}

// Names that are not XML names would save a file that no longer loads, so they are refused at once.
TEST_F(FuzzRegressions, ElementAndAttributeNamesThatAreNotXmlNamesAreRefused) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Root");
    for (const char* bad : {"", "bad name", "a<b", "1st", "x=\"y\"", "-a"}) {
        EXPECT_THROW(gallop::XmlExtend::CreateXmlElement(root, doc, bad), gallop::XmlError) << bad;
        EXPECT_THROW(gallop::XmlExtend::XeSetAttribute(root, bad, 1), gallop::XmlError) << bad;
    }
    for (const char* good : {"Weapon", "_a", "ns:name", "a-b.c1", "\xc3\xa9t\xc3\xa9"}) {
        EXPECT_NO_THROW(gallop::XmlExtend::AddTo(gallop::XmlExtend::CreateXmlElement(root, doc, good), root))
            << good;
        EXPECT_NO_THROW(gallop::XmlExtend::XeSetAttribute(root, good, 1)) << good;
    }
    gallop::XmlExtend::SaveToLocal(doc, "names");
    pugi::xml_document again;
    EXPECT_EQ(gallop::XmlExtend::GetXmlNodeList(again, "names", "/Root", gallop::XmlPathType::Local).count(),
              5);
}

// A number too large for a double in the save is a damaged save like any other: the shop keeps the
// stored text and runs on the catalogue, so the player's first change does not lose the items.
TEST_F(FuzzRegressions, ASaveWithANumberOverflowIsKeptAsDamaged) {
    EXPECT_THROW(gallop::Zub::ShopSave::Read(R"([{"id":0,"price":1E400}])"), gallop::Zub::ShopError);
    const std::string save =
        R"([{"id":0,"price":1E400,"unLockLevel":0,"videoCount":0,"equiped":true,"type":0}])";
    engine->prefs().setString(gallop::Zub::ShopManager::SHOP_PREF_KEY, save);
    gg::SceneObject& o = engine->world().createObject("Shop");
    o.setActive(false);
    auto& shop = o.addComponent<gallop::Zub::ShopManager>();
    shop.initXmlAsset = {
        "Xml/ShopItems",
        R"(<Items><Item id="0" price="5" unlocklevel="0" videocount="0" equiped="true" type="Type1"/></Items>)"};
    o.setActive(true);
    EXPECT_TRUE(shop.saveDamaged());
    ASSERT_EQ(shop.shopItems.size(), 1u);
    EXPECT_EQ(engine->prefs().getString(gallop::Zub::ShopManager::SHOP_PREF_KEY, ""), save);
}

}  // namespace

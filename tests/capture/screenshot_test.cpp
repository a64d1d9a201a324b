// The debug screenshot: the P key of TestScreenshot (and GameEntry's shared path), its folder beside the
// application data folder or, failing that, in the persistent data folder, its file names, the count in
// the log line, and O to resume.
#include <gtest/gtest.h>

#include <fstream>

#include "capture_fixture.h"
#include "game/framework/debug_screenshot.h"
#include "platform/media/texture.h"

namespace {

using gg::testing::CaptureTest;
using gg::testing::isGuid;

class ScreenshotTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        loadScene(R"({"name": "Shots", "components": [{"type": "TestScreenshot"}]})");
        frames();
    }
    std::filesystem::path shotFolder() const { return app / "Game" / "GlitterGallop_Screenshot" / "120x200"; }
    std::vector<std::string> shotLines() const {
        std::vector<std::string> out;
        for (const std::string& t : log.texts())
            if (t.rfind("***截图成功:", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(ScreenshotTest, PFreezesAndSavesTheScreenBesideTheAssetsFolderAndCountsTheShotsOfThatSize) {
    tapKey(gg::Key::P);
    frames();
    EXPECT_EQ(world().time().timeScale, 0.0f);
    std::vector<std::string> names = fileNames(shotFolder());
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(names[0].size(), 8 + 36 + 4) << names[0];
    EXPECT_TRUE(names[0].starts_with("120x200_") && names[0].ends_with(".png")) << names[0];
    EXPECT_TRUE(isGuid(names[0].substr(8, 36))) << names[0];
    gg::Texture image;
    ASSERT_TRUE(image.loadImage(gg::files::readAllBytes(shotFolder() / names[0])));
    EXPECT_EQ(image.width(), 120);
    EXPECT_EQ(image.height(), 200);
    ASSERT_EQ(shotLines().size(), 1u);
    EXPECT_EQ(shotLines()[0], "***截图成功:" + names[0] + "  |***存放路径" +
                                  gg::files::normalise(shotFolder()).string() + "  |***该尺寸数量1");

    tapKey(gg::Key::P);
    frames();
    names = fileNames(shotFolder());
    EXPECT_EQ(names.size(), 2u);  // a new GUID each time
    ASSERT_EQ(shotLines().size(), 2u);
    EXPECT_TRUE(shotLines()[1].ends_with("  |***该尺寸数量2")) << shotLines()[1];
    EXPECT_FALSE(loggedError());
}

TEST_F(ScreenshotTest, OResumesTheGameAndFramesWithoutAKeyChangeNothing) {
    frames(3);
    EXPECT_TRUE(fileNames(shotFolder()).empty());
    tapKey(gg::Key::P);
    frames();
    frames(5);
    EXPECT_EQ(world().time().timeScale, 0.0f);  // stays frozen until O
    EXPECT_EQ(fileNames(shotFolder()).size(), 1u);
    tapKey(gg::Key::O);
    frames();
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST(ScreenshotFolderRule, ReplacesEveryAssetsPartWhateverItsCase) {
    struct Case {
        std::string appData, folder;
    };
    for (const Case& c : {
             Case{"/home/dev/Unicorn/Assets", "/home/dev/Unicorn/GlitterGallop_Screenshot/1080x1920"},
             Case{"/opt/gallop/assets", "/opt/gallop/GlitterGallop_Screenshot/1080x1920"},
             Case{"/a/Assets/b/assets",
                  "/a/GlitterGallop_Screenshot/1080x1920/b/GlitterGallop_Screenshot/1080x1920"},
             Case{"/data/app/base", "/data/app/base"},  // a device build: nothing to replace
         })
        EXPECT_EQ(gg::DebugScreenshot::ScreenshotFolder(c.appData, 1080, 1920), c.folder) << c.appData;
}

TEST_F(ScreenshotTest, AFolderThatCannotBeMadeBesideTheAssetsFallsBackToThePersistentDataFolder) {
    // A file where the screenshot folder's parent should be, as on a read-only install.
    std::ofstream(app / "blocked") << "x";
    struct Case {
        std::string name;
        std::filesystem::path applicationData;
    };
    for (const Case& c :
         {Case{"unmakeable", app / "blocked" / "assets"}, Case{"no assets part", app.path()}}) {
        SCOPED_TRACE(c.name);
        useFolders(data.path(), c.applicationData);
        world().time().timeScale = 1;
        const std::filesystem::path fallback = data / "GlitterGallop_Screenshot" / "120x200";
        const size_t before = fileNames(fallback).size();
        tapKey(gg::Key::P);
        frames();
        EXPECT_EQ(world().time().timeScale, 0.0f);
        EXPECT_EQ(fileNames(fallback).size(), before + 1);
        ASSERT_FALSE(shotLines().empty());
        EXPECT_NE(shotLines().back().find(gg::files::normalise(fallback).string()), std::string::npos);
        EXPECT_EQ(fileNames(app.path(), "*.png").size(), 0u);  // nothing in the application data folder
    }
    EXPECT_FALSE(loggedError());
}

TEST_F(ScreenshotTest, WhenNoFolderCanBeMadeTheGameIsNotLeftFrozenAndTheErrorNamesBothFolders) {
    std::ofstream(app / "blocked") << "x";
    useFolders(app / "blocked" / "data", app / "blocked" / "assets");
    world().time().timeScale = 1;
    try {
        gg::DebugScreenshot::Take(world());
        FAIL() << "expected a FileError";
    } catch (const gg::FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("GlitterGallop_Screenshot"), std::string::npos) << what;
        EXPECT_NE(what.find("fallback"), std::string::npos) << what;
    }
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(ScreenshotTest, GameEntrysShotLogsTheFileNameOnly) {
    const gg::DebugScreenshot::Shot shot = gg::DebugScreenshot::Take(world());
    EXPECT_TRUE(log.contains("***Screenshot" + shot.fileName + "***"));
    EXPECT_FALSE(shot.fellBack);
    frames();
    EXPECT_EQ(fileNames(shotFolder()), std::vector<std::string>{shot.fileName});
}

}  // namespace

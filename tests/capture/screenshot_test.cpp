// The debug screenshot: the P key of TestScreenshot (and GameEntry's shared path), its folder in the
// captures of the persistent data folder, its file names that never repeat or replace, the count in the
// log line, and O to resume.
#include <gtest/gtest.h>

#include <fstream>

#include "capture_fixture.h"
#include "game/capture/debug_screenshot.h"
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
    std::filesystem::path shotFolder() const {
        return data / "Captures" / "GlitterGallop_Screenshot" / "120x200";
    }
    std::vector<std::string> shotLines() const {
        std::vector<std::string> out;
        for (const std::string& t : log.texts())
            if (t.rfind("***截图成功:", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(ScreenshotTest, PFreezesAndSavesTheScreenInTheDataFolderAndCountsTheShotsOfThatSize) {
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

// Wherever the game is installed, shots go to the data folder the command line names, and nowhere else.
TEST_F(ScreenshotTest, ShotsLandInTheDataFolderWhateverTheInstalledAssetsFolder) {
    for (const std::filesystem::path& installed : {appData(), app / "Game" / "Assets", app.path()}) {
        SCOPED_TRACE(installed);
        useFolders(data.path(), installed);
        const size_t before = fileNames(shotFolder()).size();
        tapKey(gg::Key::P);
        frames();
        EXPECT_EQ(fileNames(shotFolder()).size(), before + 1);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app.path()))
        EXPECT_TRUE(entry.is_directory()) << "written beside the installed assets: " << entry.path();
    EXPECT_FALSE(loggedError());
}

// A name that exists all the same (a copied folder, a clock of no entropy) is kept, not replaced.
TEST_F(ScreenshotTest, AShotNeverReplacesAFile) {
    gg::DebugScreenshot::Shot shot = gg::DebugScreenshot::Prepare(world());
    std::ofstream(std::filesystem::path(shot.folder) / shot.fileName) << "an earlier shot";
    gg::DebugScreenshot::Request(world(), shot);
    frames();
    EXPECT_EQ(gg::files::readAllText(std::filesystem::path(shot.folder) / shot.fileName), "an earlier shot");
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(fileNames(shotFolder()).size(), 1u);  // no temporary left
}

TEST_F(ScreenshotTest, WhenNoFolderCanBeMadeTheGameIsNotLeftFrozenAndTheErrorNamesTheFolder) {
    std::ofstream(data / "Captures") << "x";
    world().time().timeScale = 1;
    try {
        gg::DebugScreenshot::Take(world());
        FAIL() << "expected a FileError";
    } catch (const gg::FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Captures"), std::string::npos) << what;
    }
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(ScreenshotTest, GameEntrysShotLogsTheFileNameOnly) {
    const gg::DebugScreenshot::Shot shot = gg::DebugScreenshot::Take(world());
    EXPECT_TRUE(log.contains("***Screenshot" + shot.fileName + "***"));
    frames();
    EXPECT_EQ(fileNames(shotFolder()), std::vector<std::string>{shot.fileName});
}

}  // namespace

// The capture tools a developer reaches in the Demos scene: the screenshot keys, the icon batch on
// its button and the remote picture; and no debug key leaves the game frozen for good.
#include <gtest/gtest.h>

#include "capture_fixture.h"
#include "game/capture/camera_render_shot.h"
#include "game/capture/load_from_git.h"
#include "game/capture/test_screenshot.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"

namespace {

using gg::testing::CaptureTest;

class DemosToolsTest : public CaptureTest {
protected:
    void SetUp() override {
        gg::LevelManager::ResetStatics();
        gg::UIManagerNew::ResetStatics();
        CaptureTest::SetUp();
    }
    void TearDown() override {
        CaptureTest::TearDown();
        gg::LevelManager::ResetStatics();
        gg::UIManagerNew::ResetStatics();
    }
};

TEST_F(DemosToolsTest, TheScreenshotIconAndRemotePictureToolsAreInPlaceAndPThenOResumes) {
    world().loadScene("Demos");
    frames(2);
    EXPECT_NE(world().findPath("CaptureToolsDemo/Screenshots")->getComponent<gg::TestScreenshot>(), nullptr);
    EXPECT_NE(world().findPath("CaptureToolsDemo/RemotePicture")->getComponent<gg::LoadFromGit>(), nullptr);

    tapKey(gg::Key::P);
    frames();
    EXPECT_EQ(world().time().timeScale, 0.0f);
    tapKey(gg::Key::O);
    frames();
    EXPECT_EQ(world().time().timeScale, 1.0f);

    onNextFrame([](gg::InputState& s) { s.clickUi("[UI]/IconShotButton"); });
    frames(2);
    auto& shot = comp<gg::CameraRenderShot>("CaptureToolsDemo/IconShot");
    ASSERT_EQ(shot.objects.size(), 4u);  // the container and three icons
    frames(100);
    EXPECT_EQ(fileNames(data / "Captures" / "IconShot"),
              (std::vector<std::string>{"1.png", "2.png", "3.png"}));
    EXPECT_FALSE(loggedError()) << log.texts(gg::LogLevel::Error)[0];
}

}  // namespace

// The capture tools a developer reaches in the Demos scene: the screenshot keys, the icon batch on
// its button and the remote picture; and no debug key leaves the game frozen for good.
#include <gtest/gtest.h>

#include "capture_fixture.h"
#include "game/capture/camera_render_shot.h"
#include "game/capture/load_from_git.h"
#include "game/capture/test_screenshot.h"

using namespace gallop;

namespace {

using gg::testing::CaptureTest;

TEST_F(CaptureTest, TheScreenshotIconAndRemotePictureToolsAreInPlaceAndPThenOResumes) {
    world().loadScene("Demos");
    frames(2);
    EXPECT_NE(world().findPath("CaptureToolsDemo/Screenshots")->getComponent<gallop::TestScreenshot>(),
              nullptr);
    EXPECT_NE(world().findPath("CaptureToolsDemo/RemotePicture")->getComponent<gallop::LoadFromGit>(),
              nullptr);

    tapKey(gg::Key::P);
    frames();
    EXPECT_EQ(world().time().timeScale, 0.0f);
    tapKey(gg::Key::O);
    frames();
    EXPECT_EQ(world().time().timeScale, 1.0f);

    onNextFrame([](gg::InputState& s) { s.clickUi("[UI]/IconShotButton"); });
    frames(2);
    auto& shot = comp<gallop::CameraRenderShot>("CaptureToolsDemo/IconShot");
    ASSERT_EQ(shot.objects.size(), 4u);  // the container and three icons
    frames(100);
    EXPECT_EQ(fileNames(data / "Captures" / "IconShot"),
              (std::vector<std::string>{"1.png", "2.png", "3.png"}));
    EXPECT_FALSE(loggedError()) << log.texts(gg::LogLevel::Error)[0];
}

}  // namespace

/*
 * Checks what starts a run: the runner stands still until a press that no popup or button takes,
 * and a level that is not ready, or has just been loaded, waits for another one. Input is fed by
 * hand and takes effect on the next frame, so a press is followed by a frame before the speed,
 * cameras and start panels are read. The objects are looked up again at each use, which keeps the
 * helpers valid after a level change.
 */
#include <gtest/gtest.h>

#include "game/levels/next_level.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "tests/runner/runner_fixture.h"

using namespace gallop;

namespace {

using gg::testing::RunnerFixture;

class RunStartTest : public RunnerFixture {
protected:
    gg::SceneObject& startArea() { return find("InLevelUI/StartArea"); }
    gg::SceneObject& startImage() { return find("InLevelUI/StartImage"); }
    gg::SceneObject& firstCam() { return *level().findPath("Follow/FirstCam"); }
};

TEST_F(RunStartTest, TheRunnerStandsUntilTheFirstPressAnywhereThenRunsOnce) {
    EXPECT_TRUE(startImage().activeSelf());
    EXPECT_TRUE(startArea().activeSelf());
    frames(60);
    EXPECT_FLOAT_EQ(follower().distance, 0.0f);
    EXPECT_EQ(gg::Camera::showing(world()), firstCam().getComponent<gg::Camera>());
    gg::SceneObject& sadTears = *level().findPath("Follow/Player/Model/U1/Body/Head/SadTears");
    EXPECT_TRUE(sadTears.isShown());

    // Emptied so that the exact comparison below sees only what the press itself logs.
    log_.clear();
    in().press({40, 1800});
    frame();
    EXPECT_FLOAT_EQ(speed(), pc().playerOriginalMoveSpeed);
    EXPECT_FALSE(firstCam().activeSelf());
    EXPECT_TRUE(pc().followCam->activeSelf());
    EXPECT_EQ(gg::Camera::showing(world()), pc().followCam->getComponent<gg::Camera>());
    EXPECT_FALSE(startImage().activeSelf());
    EXPECT_FALSE(startArea().activeSelf());
    EXPECT_FALSE(sadTears.isShown());
    EXPECT_TRUE(pc().u1Player->getComponent<gg::Animator>()->getBool("isRun"));
    EXPECT_EQ(log_.texts(), std::vector<std::string>{"切换相机成功"});

    // A marker speed: a second start would put playerOriginalMoveSpeed back, so a speed still at 3
    // shows that the later press did nothing.
    follower().setSpeed(3);
    in().release();
    frame();
    in().press({500, 500});
    frame();
    EXPECT_FLOAT_EQ(speed(), 3.0f);  // later presses start nothing
    frames(30);
    EXPECT_GT(follower().distance, 0.5f);
}

TEST_F(RunStartTest, ALevelThatIsNotReadyLeavesTheRunUnstartedAndTheNextPressTriesAgain) {
    gg::SceneObject& track = *pc().wavySpline;
    // With the track off, the press must change nothing: one error naming the object, while the
    // first camera, the start image and the zero speed stay as they were.
    track.setActive(false);
    in().press({540, 900});
    frame();
    const auto errors = log_.texts(gg::LogLevel::Error);
    // Stops the test here if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"WavySpline\""), std::string::npos) << errors[0];
    EXPECT_TRUE(firstCam().activeSelf());
    EXPECT_TRUE(startImage().activeSelf());
    EXPECT_FLOAT_EQ(speed(), 0.0f);
    track.setActive(true);
    // The finger has to lift first, so that the second press is a new one and not the old one
    // still held.
    in().release();
    frame();
    in().press({540, 900});
    frame();
    EXPECT_FLOAT_EQ(speed(), pc().playerOriginalMoveSpeed);
}

// A popup over the start area (the day's sign-in) takes the presses on it, and a button anywhere takes
// its own press: neither starts the run behind it. A press beside them does.
TEST_F(RunStartTest, PressesOnAPopupOrAButtonAreTheirsAndDoNotStartTheRun) {
    gg::SceneObject& popup = world().createObject("Popup");
    popup.addComponent<gg::Canvas>().sortingOrder = 50;
    gg::SceneObject& card = world().createObject("Card", &popup);
    // Around the centre (540, 960) this covers x 240 to 840 and y 660 to 1260.
    card.addComponent<gg::UiRect>().sizeDelta = {600, 600};  // centred on the screen
    card.addComponent<gg::UiImage>();
    gg::SceneObject& button = world().createObject("Button", &find("InLevelUI"));
    auto& rect = button.addComponent<gg::UiRect>();
    rect.sizeDelta = {200, 100};
    // From the centre this gives (540 - 400, 960 + 800) = (140, 1760), the second point pressed
    // below.
    rect.setAnchoredPosition({-400, 800});  // top left, away from the card
    button.addComponent<gg::UiImage>();
    button.addComponent<gg::UiButton>();
    frame();

    for (gg::vec2 at : {gg::vec2(540, 960), gg::vec2(140, 1760)}) {
        in().press(at);
        frame();
        in().release();
        frame();
        EXPECT_FLOAT_EQ(speed(), 0.0f) << "a press at " << at.x << ", " << at.y << " started the run";
        EXPECT_TRUE(startArea().activeSelf());
    }
    popup.setActive(false);  // signed in: the popup is gone
    // The same point that was blocked above, so it was the popup and not the position that held
    // the run back.
    in().press({540, 960});
    frame();
    EXPECT_FLOAT_EQ(speed(), pc().playerOriginalMoveSpeed);
}

TEST_F(RunStartTest, TheNextLevelWaitsForItsOwnTap) {
    tap();
    // Shown by hand, which spares the test a whole run to the finish.
    find("InLevelUI/WinPanel").setActive(true);
    in().click("InLevelUI/WinPanel/NextButton");
    frame();
    EXPECT_EQ(engine_->prefs().getInt("LevelNumber", 0), 2);
    EXPECT_FALSE(find("InLevelUI/WinPanel").activeSelf());
    frames(2);
    EXPECT_EQ(level().name(), "Rainbow Bend");
    // One child means that the finished level has left the container and is not standing beside
    // the new one.
    EXPECT_EQ(find("LevelManager/Levels").childCount(), 1);
    EXPECT_TRUE(startImage().activeSelf());
    EXPECT_TRUE(startArea().activeSelf());
    // The press that began the first run must not carry over: a second without input leaves the
    // new runner at distance 0.
    frames(60);
    EXPECT_FLOAT_EQ(follower().distance, 0.0f);
    tap();
    EXPECT_FLOAT_EQ(speed(), pc().playerOriginalMoveSpeed);
}

}  // namespace

// The UI motion effects: the hopping element, the shaking button and the slide gesture.
#include <gmock/gmock.h>

#include "game/ui/shake_button.h"
#include "game/ui/slide_gesture.h"
#include "game/ui/ui_jump_tween.h"
#include "tests/ui_game/ui_game_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

class MotionEffectsTest : public UiGameTest {};

TEST_F(MotionEffectsTest, JumpTweenHopsTwiceAfterItsDelayAndThenEveryLoop) {
    loadScene(
        uiRoot(R"({"name": "E", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [0, 100]}},
                                                      {"type": "UIJumpTween"}]})"));
    UiRect& r = comp<UiRect>("[UI]/E");
    // Records the frames at which a hop starts to rise from rest, and the highest point of each jump.
    std::vector<int> starts;
    float top = 0;
    bool resting = true;
    for (int f = 1; f <= 60 * 10; ++f) {
        frames(1);
        const float y = r.anchoredPosition().y;
        top = std::max(top, y);
        if (resting && y > 100.5f) starts.push_back(f);
        resting = std::abs(y - 100) < 1e-3f && r.object().localScale() == vec3(1);
    }
    // Jumps begin at 2 s, 5 s and 8 s, each with a second hop half a second later. The frame that crosses
    // zero drops its overshoot, so each loop may start a frame late.
    ASSERT_EQ(starts.size(), 6u);
    EXPECT_NEAR(starts[0], 121, 1);
    EXPECT_NEAR(starts[2], 301, 2);
    EXPECT_NEAR(starts[4], 481, 3);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(starts[2 * j + 1] - starts[2 * j], 30);
    EXPECT_NEAR(top, 180, 1);
    // Each jump ends where it began, at scale 1.
    EXPECT_NEAR(r.anchoredPosition().y, 100, 1e-3);
    EXPECT_EQ(r.object().localScale(), vec3(1));
}

TEST_F(MotionEffectsTest, JumpTweenStandsStillWhileInactive) {
    loadScene(uiRoot(R"({"name": "E", "components": [{"type": "UiRect"}, {"type": "UIJumpTween",
                                                      "fields": {"active": false, "delayTime": 0.1}}]})"));
    seconds(2);
    EXPECT_EQ(comp<UiRect>("[UI]/E").anchoredPosition(), vec2(0));
}

// A button that shakes on its own unless told otherwise.
std::string shaker(bool autoShake) {
    return uiRoot(R"({"name": "B", "components": [{"type": "UiRect"}, {"type": "ShakeButton",
                       "fields": {"isEnableAutoShake": )" +
                  std::string(autoShake ? "true" : "false") + "}}]}");
}

bool straight(const SceneObject& o) {
    return std::abs(o.rotation().w) > 1 - 1e-6f;
}

TEST_F(MotionEffectsTest, ShakeGrowsWigglesShrinksAndRests) {
    loadScene(shaker(true));
    SceneObject& b = at("[UI]/B");
    frames(18);  // 0.3 s: grown
    EXPECT_NEAR(b.localScale().x, 1.1f, 1e-3);
    frames(1);  // a third of the first swing, towards -7 degrees
    EXPECT_NEAR(glm::degrees(glm::roll(b.rotation())), -7.0f / 3, 0.3f);
    frames(47);  // 1.1 s: the wiggle and the shrink are done, resting until 2 s
    EXPECT_TRUE(straight(b));
    EXPECT_NEAR(b.localScale().x, 1, 1e-3);
    frames(66);  // 2.2 s: the endless loop grows again
    EXPECT_GT(b.localScale().x, 1.01f);
}

TEST_F(MotionEffectsTest, StopInTheMiddleOfASwingLeavesTheButtonStraightAndRestartBeginsWithTheGrowth) {
    loadScene(shaker(true));
    ShakeButton& s = comp<ShakeButton>("[UI]/B");
    SceneObject& b = at("[UI]/B");
    frames(26);  // in the swing from -7 to +7 degrees
    ASSERT_FALSE(straight(b));
    s._StopShakeTween();
    seconds(1);
    EXPECT_TRUE(straight(b));
    EXPECT_EQ(b.localScale(), vec3(1));
    s._RestartShakeTween();
    seconds(0.15);
    EXPECT_TRUE(straight(b));
    EXPECT_GT(b.localScale().x, 1.01f);
    EXPECT_LT(b.localScale().x, 1.09f);
}

TEST_F(MotionEffectsTest, AOneOffShakeEndsStraightAtScaleOneAndRestartMakesANewEndlessOne) {
    loadScene(shaker(false));
    ShakeButton& s = comp<ShakeButton>("[UI]/B");
    SceneObject& b = at("[UI]/B");
    EXPECT_FALSE(s.sequence().isActive());
    s._DoShake(false);
    seconds(2.1);
    EXPECT_FALSE(s.sequence().isActive());
    EXPECT_TRUE(straight(b));
    EXPECT_EQ(b.localScale(), vec3(1));
    // Restarting with no running shake builds an endless one.
    s._RestartShakeTween();
    seconds(4.2);
    EXPECT_TRUE(s.sequence().isPlaying());
    EXPECT_GT(b.localScale().x, 1.01f);
}

TEST_F(MotionEffectsTest, SlideReportsEachFramesDragInReferenceUnitsAndZeroOnPressReleaseAndIdle) {
    loadScene(R"({"name": "G", "components": [{"type": "SlideGesture"}]})");
    std::vector<vec3> got;
    comp<SlideGesture>("G").OnSlide = [&](vec3 d) { got.push_back(d); };
    auto frame = [&](auto&& feed) {
        in().beginFrame();
        feed();
        world().step(1.0 / 60);
    };
    frame([] {});
    frame([&] {
        in().movePointer({500, 900});
        in().pressButton(0);
    });
    frame([&] { in().movePointer({608, 1092}); });
    frame([&] { in().movePointer({608, 1092}); });
    frame([&] { in().releaseButton(0); });
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], vec3(0));
    EXPECT_EQ(got[1], vec3(0));
    EXPECT_NEAR(got[2].x, 75, 1e-4);
    EXPECT_NEAR(got[2].y, 192 * 1334.0f / 1920, 1e-3);
    EXPECT_EQ(got[3], vec3(0));
    EXPECT_EQ(got[4], vec3(0));
}

}  // namespace
}  // namespace gg::testing

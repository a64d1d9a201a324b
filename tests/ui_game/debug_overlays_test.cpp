// The debug overlays: the frame-rate label and the device model label.
#include <gmock/gmock.h>

#include "game/ui/debug_device_model.h"
#include "game/ui/show_fps.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/scripted_overlay.h"
#include "tests/ui_game/ui_game_fixture.h"

namespace gg::testing {
namespace {

// Each test loads a tiny scene, steps a counted number of frames and then reads either the records
// the scripted overlay backend kept or the label's text. The overlay checks downcast the world's
// overlay backend to ScriptedOverlay, so they depend on the engine running with that backend. The
// device model that is expected comes from the option the fixture sets before booting.
class DebugOverlaysTest : public UiGameTest {};

TEST(ShowFpsText, TruncatesOneOverTheSmoothedFrameTime) {
    // The quotient is cut, not rounded: 1 / 0.0167 is about 59.9 and gives "59", and 1 / 2 gives
    // "0". A frame time of zero has no rate and also gives "0".
    const std::pair<float, const char*> cases[] = {
        {0.0167f, "59"}, {0.04f, "25"}, {0.5f, "2"}, {2.0f, "0"}, {0.0f, "0"}};
    for (auto [dt, text] : cases) EXPECT_EQ(ShowFps::FpsText(dt), text) << dt;
}

TEST_F(DebugOverlaysTest, ShowFpsDrawsTheRateInTheTopLeftCornerInLargeRed) {
    loadScene(R"({"name": "Fps", "components": [{"type": "ShowFps"}]})");
    frames(1, 0.04);  // the first frame's smoothed time is its own step
    auto& overlay = static_cast<ScriptedOverlay&>(OverlaySystem::of(world()).backend());
    const OverlayRecord* label = overlay.find("25");
    // The checks below dereference the record, so a missing label has to end the test here.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, (Rect{30, 10, 500, 400}));
    EXPECT_EQ(label->style.fontSize, 60);
    EXPECT_EQ(label->style.color, (Color{1, 0, 0, 1}));
}

TEST_F(DebugOverlaysTest, ShowFpsTakesItsStyleFromTheScene) {
    loadScene(
        R"({"name": "Fps", "components": [{"type": "ShowFps", "fields": {"style": {"fontSize": 30}}}]})");
    frames(1);
    auto& overlay = static_cast<ScriptedOverlay&>(OverlaySystem::of(world()).backend());
    // Exactly one record means index 0 can only be the frame-rate label.
    ASSERT_EQ(overlay.drawn().size(), 1u);
    EXPECT_EQ(overlay.drawn()[0].style.fontSize, 30);
}

// The Main scene's frame rate waits behind F3: hidden at the start, each press of the key flips it.
TEST_F(DebugOverlaysTest, ADebugKeyShowsAndHidesTheFrameRate) {
    // The toggle sits on the parent and names the label by its path, so the object that listens
    // for the key is not the one being hidden.
    loadScene(R"({"name": "Debug", "components": [{"type": "DebugKeyToggle",
                  "fields": {"key": "F3", "target": {"ref": "Debug/Fps"}}}],
                  "children": [{"name": "Fps", "components": [{"type": "ShowFps"}]}]})");
    // Script lines carry absolute engine frame numbers, so they are offset by the frames already
    // run. Step f of the loop below is frame at + f.
    const int64_t at = engine->framesRun();
    const std::string keys = std::to_string(at + 1) + " key F3 down\n" + std::to_string(at + 2) +
                             " key F3 up\n" + std::to_string(at + 4) + " key F3 down\n" +
                             std::to_string(at + 5) + " key F3 up\n";
    engine->setInput(std::make_unique<ScriptedInput>(ScriptedInput::parse(keys, "keys")));
    auto& overlay = static_cast<ScriptedOverlay&>(OverlaySystem::of(world()).backend());
    std::vector<size_t> drawn;
    for (int f = 0; f < 6; ++f) {
        frames(1);
        drawn.push_back(overlay.drawn().size());
    }
    // The press at step 1 shows the label, the release at step 2 changes nothing, and the press at
    // step 4 hides it again.
    EXPECT_THAT(drawn, ::testing::ElementsAre(0u, 1u, 1u, 1u, 0u, 0u));
}

TEST_F(DebugOverlaysTest, DeviceModelIsWrittenOnceBeforeTheFirstFrame) {
    loadScene(
        R"({"name": "Model", "components": [{"type": "UiText", "fields": {"text": "?"}}, {"type": "DebugDeviceModel"}]},
                 {"name": "Bare", "components": [{"type": "DebugDeviceModel"}]})");
    frames(1);
    UiText& label = comp<UiText>("Model");
    EXPECT_EQ(label.text, "Pixel 7");
    // This text would be overwritten within the next three frames if the component wrote the model
    // more than once.
    label.setText("changed");
    frames(3);
    EXPECT_EQ(label.text, "changed");
    // Without a label on its object it says so instead of crashing.
    EXPECT_THAT(log.texts(LogLevel::Error),
                ::testing::Contains(::testing::HasSubstr("'Bare': there is no text label")));
}

}  // namespace
}  // namespace gg::testing

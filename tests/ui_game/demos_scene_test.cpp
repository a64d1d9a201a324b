// The Demos scene as shipped: it loads without errors and its demo behaviours are wired up.
#include <gmock/gmock.h>

#include "game/economy/add_gold_tween.h"
#include "game/economy/coin_tween_demo.h"
#include "game/economy/test_panel.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/scripted_overlay.h"
#include "tests/ui_game/ui_game_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

using DemosSceneTest = UiGameTest;

TEST_F(DemosSceneTest, LoadsCleanlyWithEveryDemoInPlace) {
    world().loadScene("Demos");
    frames(3);
    EXPECT_THAT(log.texts(LogLevel::Error), ::testing::IsEmpty());
    EXPECT_THAT(log.texts(LogLevel::Warning), ::testing::IsEmpty());
    EXPECT_EQ(comp<CoinTweenDemo>("[UI]/CoinTweenDemo").buttons.size(), 8u);
    EXPECT_EQ(comp<UiText>("[UI]/DeviceModel").text, "Pixel 7");
    ASSERT_NE(UIManager::FindPanel<TestPanel>(), nullptr);
    auto& overlay = static_cast<ScriptedOverlay&>(OverlaySystem::of(world()).backend());
    EXPECT_NE(overlay.find("LevelComplete"), nullptr);  // the level manager's demo
    const auto fps = std::find_if(overlay.drawn().begin(), overlay.drawn().end(), [](const OverlayRecord& r) {
        return r.kind == OverlayRecord::Kind::Label;
    });
    ASSERT_NE(fps, overlay.drawn().end());  // the frame rate
    EXPECT_EQ(fps->style.fontSize, 60);
    EXPECT_NE(AddGoldTween::shared().addgoldtween.get(), nullptr);
}

}  // namespace
}  // namespace gg::testing

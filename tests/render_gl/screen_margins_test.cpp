// The layouts on every phone shape: at 9:16, 9:19.5 and 9:21, in a narrow window and in a wide one,
// the side buttons, the coin counter, the daily card and the shop's preview, tabs and item views lie
// wholly on the screen, clear of its edges, and the day views clear of the daily card's border.
// Headless: only the layout is looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/scripted_input.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui_rect.h"
#include "tests/render_gl/game_screen_run.h"
#include "tests/support/temp_folder.h"

namespace gg::testing {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

TEST(ScreenMargins, EveryPanelAndButtonKeepsClearOfTheEdges) {
    const Shape shapes[] = {{"9:16", 540, 960},
                            {"9:19.5", 1080, 2340},
                            {"9:21", 1080, 2520},
                            {"narrow", 600, 1400},
                            {"wide", 800, 900}};
    const char* const onMain[] = {"[UI]/GiftButton", "[UI]/ShopBtn",         "[UI]/SoundBtn",
                                  "[UI]/RateBtn",    "[UI]/CoinAmountPanel", "[UI]/DailyRewardPanel/Card"};
    const char* const inShop[] = {"[UI]/ShopPanel/Preview", "[UI]/ShopPanel/Tab1", "[UI]/ShopPanel/Tab3",
                                  "[UI]/ShopPanel/CloseBtn", "[UI]/ShopPanel/Coins"};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        ResetAllGameStatics();
        test::TempFolder data;
        EngineOptions o;
        o.headless = true;
        o.dataDir = data.path().string();
        o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/assets"};
        o.screenWidth = s.width;
        o.screenHeight = s.height;
        auto engine = std::make_unique<Engine>(o);
        engine->setInput(
            std::make_unique<ScriptedInput>(ScriptedInput::parse("20 click [UI]/ShopBtn\n", "shop")));
        engine->start();
        const float margin = 0.015f * static_cast<float>(std::min(s.width, s.height));
        auto check = [&](const std::string& path) {
            SceneObject* obj = engine->world().findPath(path);
            ASSERT_NE(obj, nullptr) << path;
            const Rect r = obj->getComponent<UiRect>()->screenRect(nullptr);
            EXPECT_GE(r.x, margin) << path << " touches the left edge";
            EXPECT_GE(r.y, margin) << path << " touches the bottom edge";
            EXPECT_LE(r.xMax(), s.width - margin) << path << " touches the right edge";
            EXPECT_LE(r.yMax(), s.height - margin) << path << " touches the top edge";
        };
        for (int i = 0; i < 5; ++i) engine->stepFrame(1.0 / 60);
        for (const char* p : onMain) check(p);
        // The day views keep clear of the daily card's border (today's one bounces a little larger).
        const Rect card = engine->world()
                              .findPath("[UI]/DailyRewardPanel/Card")
                              ->getComponent<UiRect>()
                              ->screenRect(nullptr);
        const float inset = 0.03f * card.width;
        for (int day = 1; day <= 7; ++day) {
            const std::string path = "[UI]/DailyRewardPanel/Card/Day" + std::to_string(day);
            const Rect r = engine->world().findPath(path)->getComponent<UiRect>()->screenRect(nullptr);
            EXPECT_GE(r.x, card.x + inset) << path << " touches the card's left border";
            EXPECT_LE(r.xMax(), card.xMax() - inset) << path << " touches the card's right border";
        }
        for (int i = 0; i < 20; ++i) engine->stepFrame(1.0 / 60);
        for (const char* p : inShop) check(p);
        for (int i = 0; i < 5; ++i) check("[UI]/ShopPanel/Grid/ShopItem" + std::to_string(i));
        engine.reset();
    }
    ResetAllGameStatics();
}

}  // namespace
}  // namespace gg::testing

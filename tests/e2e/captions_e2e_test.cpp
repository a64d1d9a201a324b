// The shipped Main screen in the device language: with Chinese, the gift button's ready label, the
// caption under the rate button, the daily panel's day captions and the rate prompt read from the
// string table; with English they stay as the content wrote them.
#include <gtest/gtest.h>

#include "game/framework/game_entry_base.h"
#include "game/framework/game_timer.h"
#include "game/framework/l_manager.h"
#include "game/framework/string_class.h"
#include "game/framework/zub_kit.h"
#include "game/levels/level_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/rate_manager.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_text.h"
#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

void resetGameStatics() {
    GameEntryBase::ResetStatics();
    LManager::ResetStatics();
    StringClass::ResetStatics();
    ZubKit::ResetStatics();
    GameTimer::ResetStatics();
    AudioManager::ResetStatics();
    RateManager::ResetStatics();
    LevelManager::ResetStatics();
}

class CaptionsE2e : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        resetGameStatics();
    }
    void TearDown() override {
        engine.reset();
        ShopTest::TearDown();
        resetGameStatics();
    }
    // Main in `language` after the sign-in and a tap on the rate button.
    void play(const std::string& language) {
        engine.reset();
        resetShopStatics();
        resetGameStatics();
        EngineOptions o;
        o.headless = true;
        o.dataDir = (data.path() / language).string();
        o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/assets"};
        o.language = language;
        engine = std::make_unique<Engine>(o);
        engine->setInput(std::make_unique<ScriptedInput>(ScriptedInput::parse(
            "10 click [UI]/DailyRewardPanel/Card/SignInBtn\n100 click [UI]/RateBtn\n", "captions")));
        engine->start();
        for (int i = 0; i < 160; ++i) engine->stepFrame(1.0 / 60);
    }
    std::string text(const std::string& path) {
        SceneObject* o = engine->world().findPath(path);
        if (!o) return "(no " + path + ")";
        UiText* t = o->getComponent<UiText>();
        return t ? t->text : "(no text on " + path + ")";
    }
    // Every label of the open rate prompt, in scene order.
    std::vector<std::string> promptTexts() {
        std::vector<std::string> out;
        for (UiText* t : engine->world().findComponents<UiText>(false))
            if (t->object().path().find("RateBox") != std::string::npos && !t->text.empty())
                out.push_back(t->text);
        return out;
    }
};

TEST_F(CaptionsE2e, ChineseMainReadsTheGiftTheRateButtonTheDaysAndThePromptFromTheTable) {
    struct Case {
        const char* language;
        const char* ready;
        const char* rate;
        const char* day3;
        std::vector<std::string> prompt;
    };
    for (const Case& c :
         {Case{"zh",
               "可领取！",
               "评分",
               "第3天",
               {"喜欢闪耀奔驰吗？", "点一颗星为游戏评分，谢谢！", "评分", "以后再说", "不了，谢谢"}},
          Case{"en",
               "READY!",
               "Rate",
               "Day 3",
               {"Enjoying Glitter Gallop?", "Tap a star to rate the game. Thank you!", "Rate", "Later",
                "No, thanks"}}}) {
        SCOPED_TRACE(c.language);
        play(c.language);
        EXPECT_EQ(text("[UI]/GiftButton/Timer"), c.ready);
        EXPECT_EQ(text("[UI]/RateBtn/Label"), c.rate);
        EXPECT_EQ(text("[UI]/DailyRewardPanel/Card/Day3/Day"), c.day3);
        const std::vector<std::string> prompt = promptTexts();
        for (const std::string& want : c.prompt)
            EXPECT_NE(std::find(prompt.begin(), prompt.end(), want), prompt.end()) << want;
    }
}

}  // namespace
}  // namespace gg::testing

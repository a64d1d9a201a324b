// The game's class-wide state lives in the running World: one value per type for the whole game, made
// on first use, gone with the World, so a second engine starts a clean game and nothing is reset by
// hand.
#include "game/framework/game_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/economy/gift_manager.h"
#include "game/levels/level_manager.h"
#include "game/levels/run_record.h"
#include "game/services/sfx_on_show.h"
#include "platform/core/world.h"
#include "tests/support/game_harness.h"

using namespace gallop;

namespace {

std::vector<std::string> gone;

struct Counter {
    int value = 0;
};
struct Early {
    ~Early() { gone.push_back("early"); }
};
struct Late {
    ~Late() { gone.push_back("late"); }
};

TEST(GameState, EachTypeHasOneValueForTheWorldMadeOnFirstUse) {
    gg::World world;
    world.makeCurrent();
    EXPECT_EQ(GameState::Of<Counter>().value, 0);
    GameState::Of<Counter>().value = 3;
    EXPECT_EQ(GameState::Of<Counter>().value, 3);
    EXPECT_EQ(&GameState::Of<Counter>(), &world.service<GameState>().slot<Counter>());

    gg::World other;
    other.makeCurrent();
    EXPECT_EQ(GameState::Of<Counter>().value, 0) << "another World, another game";
}

TEST(GameState, GoesWithItsWorldNewestValueFirst) {
    gone.clear();
    {
        gg::World world;
        world.makeCurrent();
        GameState::Of<Early>();
        GameState::Of<Late>();
        EXPECT_TRUE(gone.empty());
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"late", "early"}));
}

TEST(GameState, NeedsARunningWorld) {
    {
        gg::World passing;
        passing.makeCurrent();
    }  // the World that was current is gone
    EXPECT_THROW(GameState::Of<Counter>(), std::logic_error);
}

// What one game leaves behind in its class-wide state, and the next game on the same saves sees none
// of it.
TEST(GameState, ASecondEngineIsACleanGame) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::function<bool()> isClean;
    };
    const std::vector<Case> cases = {
        {"a level in play", [] { LevelManager::Playing(true); }, [] { return !LevelManager::Playing(); }},
        {"a level-complete listener", [] { LevelManager::OnLevelComplete().add([] {}); },
         [] { return !LevelManager::OnLevelComplete().hasHandlers(); }},
        {"two losses in a row",
         [] {
             for (int i = 0; i < 2; ++i) {
                 RunSignals::RunStarted();
                 RunSignals::RunEnded(false);
             }
         },
         [] { return RunSignals::LossesInARow() == 0 && !RunSignals::Running(); }},
        {"a gift claim handler", [] { GiftManager::shared().OnGiftBtnClickEvent = [] {}; },
         [] { return !GiftManager::shared().OnGiftBtnClickEvent; }},
        {"a pickup streak", [] { SfxOnShow::shared().streak_ = 5; },
         [] { return SfxOnShow::shared().streak_ == 0; }},
    };
    gg::test::GameHarness game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.boot();
        c.leave();
        EXPECT_FALSE(c.isClean()) << "the case leaves nothing behind, so it shows nothing";
        game.boot();
        EXPECT_TRUE(c.isClean());
    }
}

}  // namespace

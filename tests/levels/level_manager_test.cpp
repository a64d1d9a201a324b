/*
 * Tests how the level number picks, shows, completes and reloads levels, mostly in a fixture scene
 * with five tiny levels. Completing stores the next number and then raises an event, while failing
 * keeps the number; in both cases a handler or key must ask for the level to be shown. The tests
 * read the result from the current level, the objects under the parent, the stored preferences and
 * the captured log, where a probe on each level writes a line when it is first shown. A replaced
 * level stays under the parent until the frame ends, so child counts are taken after a step.
 */
#include "game/levels/level_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/core/type_registry.h"
#include "platform/store/pref_store.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/scripted_overlay.h"
#include "tests/levels/game_fixture.h"

namespace gg {

// Logs "shown <name>" when a fixture level's root is first shown, to count instantiations.
class LevelProbe : public Behaviour {
public:
    void created() override { Log::info("shown " + object().name()); }
};
// Nothing here adds the probe in code; the fixture levels obtain it through this registered name.
GG_REGISTER(LevelProbe, Behaviour, "LevelProbe") {}

}  // namespace gg

namespace {

using gg::LevelManager;
using gg::testing::GameFixture;

class LevelManagerTest : public GameFixture {
protected:
    static constexpr const char* kFixtures = "tests/levels/fixtures";

    gg::SceneObject& levels() { return find("LevelManager/Levels"); }
    // Answers "none" both without a manager and without a level, so a failed check prints a
    // readable difference instead of following a null pointer.
    std::string shownLevel() {
        LevelManager* m = LevelManager::Instance();
        return m && m->CurrentLevel() ? m->CurrentLevel()->object().name() : "none";
    }
    // The default of -99 is no level number, so a missing key cannot pass for a stored one.
    int storedNumber() { return engine_->prefs().getInt("LevelNumber", -99); }
};

TEST(LevelManagerIndex, CyclesOverTheTailOfTheListAfterTheFirstPass) {
    struct Row {
        int number, length, start, index;
    };
    // Up to the length, the index is number - 1. Past it, the index is start + (number - length -
    // 1) % (length - start): with 10 levels and start 3, number 17 gives 3 + 6 % 7 = 9 and number
    // 18 gives 3 + 7 % 7 = 3. The last rows cover a list of one.
    const Row rows[] = {{1, 10, 3, 0}, {10, 10, 3, 9}, {11, 10, 3, 3}, {17, 10, 3, 9}, {18, 10, 3, 3},
                        {5, 5, 0, 4},  {6, 5, 0, 0},   {11, 5, 0, 0},  {1, 1, 0, 0},   {7, 1, 0, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(LevelManager::GetCurrentIndex(r.number, r.length, r.start), r.index)
            << r.number << " of " << r.length << " from " << r.start;
}

// One stored number with the level expected for it; the level's root object and its template have
// different names, so both are listed.
struct Stored {
    int number;  // 0: nothing stored
    const char* shown;
    const char* templateName;
};

class LevelManagerStart : public LevelManagerTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(LevelManagerStart, ShowsTheLevelOfTheStoredNumberUnderTheParent) {
    // A number of 0 makes boot leave the preference unwritten, which covers a first start.
    boot("LevelFlow", kFixtures, GetParam().number);
    EXPECT_EQ(shownLevel(), GetParam().shown);
    ASSERT_EQ(levels().childCount(), 1);
    EXPECT_EQ(levels().child(0)->name(), GetParam().shown);
    EXPECT_TRUE(LevelManager::Playing());
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelTemplateName(), GetParam().templateName);
}

// With five levels in the order, 6 and 11 both come round to the first.
INSTANTIATE_TEST_SUITE_P(Numbers, LevelManagerStart,
                         ::testing::Values(Stored{0, "LevelA", "TinyA"}, Stored{5, "LevelE", "TinyE"},
                                           Stored{6, "LevelA", "TinyA"}, Stored{7, "LevelB", "TinyB"},
                                           Stored{11, "LevelA", "TinyA"}));

TEST_F(LevelManagerTest, CompletionStoresTheNextNumberBeforeItsEventSoAHandlerShowsTheNextLevel) {
    boot("LevelFlow", kFixtures, 2);
    std::vector<int> seenInHandler;
    LevelManager::OnLevelComplete().add([&] {
        // Reading the store from inside the handler proves the order: 3 is already saved when the
        // event is raised.
        seenInHandler.push_back(storedNumber());
        EXPECT_FALSE(LevelManager::Playing());
        // With -1 the level follows the current number, here 3. Showing it is also what makes
        // Playing() true again after the handler saw it false.
        LevelManager::Instance()->ShowLevel(-1);
    });
    LevelManager::LevelComplete();
    EXPECT_EQ(seenInHandler, std::vector<int>{3});
    EXPECT_EQ(shownLevel(), "LevelC");
    EXPECT_TRUE(LevelManager::Playing());
    frame();  // the old level goes at the end of the frame
    ASSERT_EQ(levels().childCount(), 1);
    EXPECT_EQ(levels().child(0)->name(), "LevelC");
}

TEST_F(LevelManagerTest, FailureKeepsTheNumberSoTheSameLevelComesBack) {
    boot("LevelFlow", kFixtures, 4);
    int failures = 0;
    LevelManager::OnLevelFail().add([&] {
        ++failures;
        LevelManager::Instance()->ShowLevel(-1);
    });
    LevelManager::LevelFail();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(storedNumber(), 4);
    EXPECT_EQ(shownLevel(), "LevelD");
    // Once at boot and once for the reload. The name alone could not tell a reloaded level from
    // one that was never replaced.
    EXPECT_EQ(log_.count("shown LevelD"), 2);
}

TEST_F(LevelManagerTest, NumberListenersHearTheCurrentNumberAtOnceAndEveryChangeUntilTheirOwnerGoes) {
    boot("LevelFlow", kFixtures, 3);
    std::vector<std::string> heard, heardByOwned;
    // Without an owner this listener stays for the whole test, and it hears "3" as soon as it is
    // added.
    LevelManager::OnLevelNumberChanged([&](std::string n) { heard.push_back(n); });
    gg::SceneObject& owner = world().createObject("Listener");
    LevelManager::OnLevelNumberChanged([&](std::string n) { heardByOwned.push_back(n); }, &owner);
    LevelManager::LevelNumber(9);
    // The owner goes at once, before the next completion, so its listener misses the "10" that the
    // other one hears.
    world().destroyNow(owner);
    LevelManager::LevelComplete();
    EXPECT_EQ(heard, (std::vector<std::string>{"3", "9", "10"}));
    EXPECT_EQ(heardByOwned, (std::vector<std::string>{"3", "9"}));
    EXPECT_EQ(storedNumber(), 10);
}

TEST_F(LevelManagerTest, NAndRInOneFrameAdvanceOnceAndShowTheNextLevelTwice) {
    boot("LevelFlow", kFixtures, 1);
    frame();
    log_.clear();
    // Both keys go down in the same sample. N advances to level 2 and shows LevelB, then R reloads
    // it, hence two log lines but a single step of the number.
    in().keyDown(gg::Key::N);
    in().keyDown(gg::Key::R);
    frame();
    EXPECT_EQ(storedNumber(), 2);
    EXPECT_EQ(log_.count("shown LevelB"), 2);
    ASSERT_EQ(levels().childCount(), 1);  // the first of the two went with the old level
    EXPECT_EQ(levels().child(0)->name(), "LevelB");
    // Compares addresses because both copies have the same name: the one that remains must be the
    // one the manager calls current.
    EXPECT_EQ(levels().child(0), &LevelManager::Instance()->CurrentLevel()->object());

    // The keys are let go for a frame so that the next R is a new press.
    in().keyUp(gg::Key::N);
    in().keyUp(gg::Key::R);
    frame();
    in().keyDown(gg::Key::R);  // R alone reloads the same level
    frame();
    EXPECT_EQ(storedNumber(), 2);
    EXPECT_EQ(log_.count("shown LevelB"), 3);
}

TEST_F(LevelManagerTest, ALevelsEndCreditsItsCoinsAndTheNextNumberTogether) {
    boot("LevelFlow", kFixtures, 2);
    gg::CoinManager::SetCoin(600);
    LevelManager::LevelComplete(50);
    EXPECT_EQ(gg::CoinManager::Coin(), 650);
    EXPECT_EQ(LevelManager::LevelNumber(), 3);
    // A second store opened on the same folder reads what reached the disk, not what the running
    // engine holds in memory. Coins are stored as text and the level number as an integer.
    gg::PrefStore disk(data_.path);
    EXPECT_EQ(disk.getString(gg::CoinManager::COIN_PREF_KEY), "650");
    EXPECT_EQ(disk.getInt(LevelManager::LevelNumberKey), 3);
}

// The file refuses one of the two keys, as a full disk would: the end of the level changes neither,
// in memory or on disk, whichever of the two it is.
TEST_F(LevelManagerTest, ALevelsEndTheStoreRefusesChangesNothingInMemoryOrOnDisk) {
    // Each key takes a turn at being refused, so whichever of the two is written first, a
    // half-saved end of level would show.
    for (const char* refused : {gg::CoinManager::COIN_PREF_KEY, LevelManager::LevelNumberKey}) {
        SCOPED_TRACE(refused);
        boot("LevelFlow", kFixtures, 2);
        gg::CoinManager::SetCoin(600);
        std::vector<std::string> numbersHeard, coinsHeard;
        LevelManager::OnLevelNumberChanged([&](std::string n) { numbersHeard.push_back(n); });
        gg::CoinManager::OnCoinChanged([&](std::string c) { coinsHeard.push_back(c); });
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(engine_->prefs().file().c_str(), &db), SQLITE_OK);
        // A save may insert a new row or update an old one, so both get a trigger. The WHEN clause
        // lets the other key's write through, which leaves only the chosen key failing.
        for (const char* when : {"INSERT", "UPDATE"}) {
            const std::string sql = std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                                    " ON prefs WHEN NEW.key = '" + refused +
                                    "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        sqlite3_close(db);
        // Taken after the triggers are in place and before the completion, so the later comparison
        // covers every stored key and not just these two.
        const std::string before = gg::PrefStore(data_.path).dumpJson();
        log_.clear();

        LevelManager::LevelComplete(50);
        EXPECT_EQ(gg::CoinManager::Coin(), 600);
        EXPECT_EQ(LevelManager::LevelNumber(), 2);
        EXPECT_EQ(engine_->prefs().getInt(LevelManager::LevelNumberKey), 2);
        EXPECT_EQ(engine_->prefs().getString(gg::CoinManager::COIN_PREF_KEY), "600");
        // Listeners hear the current value when they are added, so a single entry means that no
        // change was announced.
        EXPECT_EQ(numbersHeard, std::vector<std::string>{"2"});
        EXPECT_EQ(coinsHeard, std::vector<std::string>{"600"});
        EXPECT_EQ(gg::PrefStore(data_.path).dumpJson(), before);
        const auto errors = log_.texts(gg::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot save the end of level 2"), std::string::npos) << errors[0];
        // The level that was not passed is played again.
        LevelManager::Instance()->ShowLevel(-1);
        EXPECT_EQ(shownLevel(), "LevelB");

        // The data folder outlives the round, and the next boot writes the level number and then
        // the coins; triggers left in the file would refuse one of them.
        ASSERT_EQ(sqlite3_open(engine_->prefs().file().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

TEST_F(LevelManagerTest, AMissingTemplateFailsNamingItAndLeavesNoLevel) {
    boot("LevelFlow", kFixtures, 1);
    auto& order = *find("LevelManager/LevelOrder").getComponent<gg::LevelOrder>();
    // Index 1 belongs to level number 2, which the next line makes current; the name is looked up
    // only when the level is shown.
    order.levelOrder[1] = "NoSuchLevel";
    LevelManager::LevelNumber(2);
    try {
        LevelManager::Instance()->ShowLevel(-1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("LevelPrefabs/NoSuchLevel"), std::string::npos) << e.what();
    }
    // The level shown before does not stay current after the failure, and its object is gone once
    // the frame ends.
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), nullptr);
    frame();
    EXPECT_EQ(levels().childCount(), 0);
}

TEST_F(LevelManagerTest, AnEmptyOrderIsAClearError) {
    boot("LevelFlow", kFixtures, 1);
    find("LevelManager/LevelOrder").getComponent<gg::LevelOrder>()->levelOrder.clear();
    // The inner catch checks the message and throws again, since EXPECT_THROW looks only at the
    // type.
    EXPECT_THROW(
        {
            try {
                LevelManager::Instance()->ShowLevel(-1);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("level order is empty"), std::string::npos) << e.what();
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(LevelManagerTest, TheAnalyticsSessionStartsBeforeTheFirstFrame) {
    boot("LevelFlow", kFixtures, 1);
    // Booting alone has not written the file; one stepped frame is enough for it to appear.
    EXPECT_FALSE(std::filesystem::exists(data_.path / "analytics.log"));
    frame();
    EXPECT_TRUE(std::filesystem::exists(data_.path / "analytics.log"));
}

TEST_F(LevelManagerTest, TheDemoButtonsCompleteOrFailTheLevelAndTheHandlersShowTheRightOne) {
    boot("Demo", "tests/levels/fixtures", 1);
    frame();
    // The cast is not checked at run time, so it relies on the headless engine drawing its overlay
    // through a ScriptedOverlay.
    auto& overlay = static_cast<gg::ScriptedOverlay&>(gg::OverlaySystem::of(world()).backend());
    const gg::OverlayRecord* complete = overlay.find("LevelComplete");
    const gg::OverlayRecord* fail = overlay.find("LevelFail");
    ASSERT_TRUE(complete && fail);
    EXPECT_EQ(complete->rect.width, 200);
    EXPECT_EQ(complete->rect.height, 50);
    EXPECT_EQ(fail->rect.y, complete->rect.y + 50);  // stacked, one above the other

    // Drops the lines from booting, so the full comparison at the end holds only what the two
    // presses caused.
    log_.clear();
    in().gui("LevelComplete");
    frame();
    EXPECT_EQ(storedNumber(), 2);
    EXPECT_EQ(shownLevel(), "LevelB");
    in().gui("LevelFail");
    frame();
    EXPECT_EQ(storedNumber(), 2);
    EXPECT_EQ(shownLevel(), "LevelB");
    // In order: level complete, show the celebration, go to the next level, LevelB shown, level
    // failed, show the failure screen, replay, LevelB shown again. The exact list also proves that
    // each press ran its handlers once.
    EXPECT_EQ(log_.texts(),
              (std::vector<std::string>{"关卡完成", "显示庆祝界面", "进入下一关", "shown LevelB", "关卡失败",
                                        "显示失败界面", "重玩", "shown LevelB"}));
}

}  // namespace

// The shipped game on data folders prepared by each test: what the player earned is still there
// after the run, whatever the run met (a quit while coins fly, a store that refuses a write, values of
// the wrong kind, a second instance, a damaged or unwritable store, a level number out of range).
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "tests/e2e/game_process.h"
#include "tests/support/temp_folder.h"

namespace gg::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr const char* kClock = "2026-03-01 10:00:00";
constexpr const char* kSignIn = "30 click [UI]/DailyRewardPanel/Card/SignInBtn\n";
constexpr const char* kGift = "30 click [UI]/GiftButton\n";

class SavesTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    std::filesystem::path data = temp / "data";

    void SetUp() override {
        if (!std::filesystem::exists(gallopBinary())) GTEST_SKIP() << "no " << gallopBinary();
    }
    GameRun play(const std::string& script, const std::function<void()>& beforeStart = {}) {
        return runGame(headlessArgs(data, kClock, writeScript(temp.path(), script)), beforeStart);
    }
    // Sets values in the data folder's store before the game runs (and closes it again).
    void seed(const std::function<void(PrefBatch&)>& fill) { PrefStore(data).commit(fill); }
    // Runs raw SQL on the store file, as another program (or a damaged disk) would change it.
    void sql(const std::string& statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }
    nlohmann::json stored() { return nlohmann::json::parse(PrefStore(data).dumpJson()); }
};

// Today signed in already, so that the sign-in panel stays closed.
void signedToday(PrefBatch& b) {
    b.setString("LastSignDay", "2026-03-01");
    b.setInt("Day0", 1);
}

TEST_F(SavesTest, ARewardIsSavedWithItsClaimEvenWhenTheGameQuitsWhileTheCoinsFly) {
    struct Case {
        const char* name;
        std::function<void(PrefBatch&)> before;
        std::string script;
        const char* coins;
    };
    const Case cases[] = {
        {"sign-in", [](PrefBatch&) {}, std::string(kSignIn) + "40 quit\n", "650"},
        {"gift", signedToday, std::string(kGift) + "40 quit\n", "800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        seed(c.before);
        const GameRun run = play(c.script);
        ASSERT_TRUE(run.exitedWith(0)) << run.out;
        const nlohmann::json prefs = stored();
        EXPECT_EQ(prefs.value("COIN_PREF_KEY", ""), c.coins) << run.out;
        EXPECT_EQ(prefs.value("Day0", 0), 1);
    }
}

TEST_F(SavesTest, AClaimOrPurchaseTheStoreRefusesChangesNothingInTheStoreOrInTheGame) {
    struct Case {
        const char* name;
        std::function<void(PrefBatch&)> before;
        const char* refusedKey;  // the disk takes the other keys but refuses this one, as a full disk would
        std::string script;
        const char* what;  // named in the error line
    };
    const std::string buy =
        "10 click [UI]/ShopBtn\n20 click [UI]/ShopPanel/Grid/ShopItem1\n30 click [UI]/ShopPanel/CloseBtn\n";
    // Then the debug key adds 100000 coins to what the wallet holds in memory.
    const std::string thenCoins = "90 key C down\n91 key C up\n100 quit\n";
    const Case cases[] = {
        {"purchase", signedToday, "SHOP_PREF_KEY", buy + thenCoins, "the purchase of item 1"},
        {"sign-in", [](PrefBatch&) {}, "LastSignDay", std::string(kSignIn) + thenCoins,
         "the sign-in of day 1"},
        {"gift", signedToday, "CountDownTargetNum", std::string(kGift) + thenCoins, "the gift claim 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        seed([&](PrefBatch& b) {
            c.before(b);
            b.setString("COIN_PREF_KEY", "5000");
        });
        ASSERT_TRUE(play("5 quit\n").exitedWith(0));  // the first start's own saves
        const nlohmann::json before = stored();
        sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '" + std::string(c.refusedKey) +
            "' AND NOT EXISTS (SELECT 1 FROM prefs WHERE key = NEW.key AND value IS NEW.value) "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");

        const GameRun run = play(c.script);
        EXPECT_TRUE(run.exitedWith(0)) << run.out;
        const auto errors = linesStartingWith(run.out, "error: ");
        ASSERT_THAT(errors, SizeIs(1)) << run.out;
        EXPECT_THAT(errors[0], HasSubstr("database or disk is full"));
        EXPECT_THAT(errors[0], HasSubstr(c.what));
        // Neither the store nor the wallet in memory took the coins or the claim.
        const nlohmann::json after = stored();
        EXPECT_EQ(after["COIN_PREF_KEY"], "105000");
        EXPECT_EQ(after.value(c.refusedKey, nlohmann::json()), before.value(c.refusedKey, nlohmann::json()));
        EXPECT_EQ(after.value("GiftReadyNum", 1), before.value("GiftReadyNum", 1));
        EXPECT_EQ(after.value("Day0", 0), before.value("Day0", 0));
    }
}

TEST_F(SavesTest, AValueOfTheWrongKindIsKeptAndNamedNeverReplacedSilently) {
    struct Case {
        const char* key;
        std::string kindSql;  // the value as an SQL literal
        const char* kind;     // what the error line calls it
    };
    const Case cases[] = {
        {"COIN_PREF_KEY", "1500", "an integer"}, {"LevelNumber", "'3'", "text"},
        {"SHOP_PREF_KEY", "7", "an integer"},    {"SHOP_PREF_KEY", "'null'", ""},
        {"SHOP_PREF_KEY", "'   '", ""},
    };
    // Coins change (C), two levels is completed (N), the shop is opened: each key is written at least once.
    const std::string script =
        "10 key C down\n11 key C up\n20 key N down\n21 key N up\n30 click [UI]/ShopBtn\n40 quit\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.kindSql);
        std::filesystem::remove_all(data);
        seed(signedToday);
        sql("INSERT OR REPLACE INTO prefs VALUES ('" + std::string(c.key) + "', " + c.kindSql + ")");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
        const std::string original = [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(
                db, ("SELECT quote(value) FROM prefs WHERE key = '" + std::string(c.key) + "'").c_str(), -1,
                &st, nullptr);
            sqlite3_step(st);
            std::string q = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            return q;
        }();
        sqlite3_close(db);

        const GameRun run = play(script);
        EXPECT_TRUE(run.exitedWith(0)) << run.out;
        const auto errors = linesStartingWith(run.out, "error: ");
        ASSERT_FALSE(errors.empty()) << run.out;
        EXPECT_THAT(errors[0], HasSubstr(c.key));
        EXPECT_THAT(errors[0], HasSubstr(c.kind));
        // The original is still under its key, or kept aside under <key>_DAMAGED, with its kind.
        ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT count(*) FROM prefs WHERE key IN (?1, ?1 || '_DAMAGED') AND quote(value) = ?2", -1,
            &st, nullptr);
        sqlite3_bind_text(st, 1, c.key, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, original.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(st);
        EXPECT_EQ(sqlite3_column_int(st, 0), 1) << run.out;
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}

TEST_F(SavesTest, ASecondGameOnTheSameDataFolderSaysSoAndLeavesIt) {
    // The coins are in the store before either game starts: the first one may be killed before it
    // would have written its starting coins.
    seed([](PrefBatch& b) {
        signedToday(b);
        b.setString("COIN_PREF_KEY", "600");
    });
    // The first game runs until it is killed; it has the folder once it has printed its first lines.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t first = startGame(headlessArgs(data, kClock), fds[1]);
    ::close(fds[1]);
    char c;
    ASSERT_EQ(::read(fds[0], &c, 1), 1);

    const GameRun second = play("5 key C down\n6 key C up\n10 quit\n");
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(fds[0]);
    EXPECT_FALSE(second.exitedWith(0)) << second.out;
    EXPECT_THAT(second.out, HasSubstr("already running"));
    EXPECT_THAT(second.out, HasSubstr(data.string()));
    EXPECT_EQ(stored().value("COIN_PREF_KEY", ""), "600");  // the second one's coins were never saved

    // Its death released the folder: the next game runs.
    EXPECT_TRUE(play("5 quit\n").exitedWith(0));
}

// A store holding the player's coins, level and many other rows, with one leaf page in the middle of
// the key order overwritten.
std::string damagedStore(const std::filesystem::path& folder) {
    {
        PrefStore prefs(folder);
        prefs.commit([](PrefBatch& b) {
            b.setString("COIN_PREF_KEY", "4321");
            b.setInt("LevelNumber", 7);
            for (int i = 0; i < 60; ++i)
                b.setString("pad" + std::to_string(i), std::string(200, 'a' + i % 26));
        });
    }
    std::string bytes = readBytes(folder / "prefs.db");
    constexpr size_t page = 4096;
    for (size_t at = bytes.find("pad30"); at != std::string::npos; at = bytes.find("pad30", at + 1)) {
        const size_t start = at / page * page;
        if (start > 0 && bytes[start] == 0x0A) {  // a leaf page of the key order
            std::fill(bytes.begin() + static_cast<long>(start),
                      bytes.begin() + static_cast<long>(start + page), '\xA5');
            break;
        }
    }
    std::ofstream(folder / "prefs.db", std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

TEST_F(SavesTest, ADamagedStoreIsKeptAsideAndTheGameStartsWithWhatCouldBeRead) {
    const std::string damaged = damagedStore(data);
    const GameRun run = play("5 quit\n");
    ASSERT_TRUE(run.exitedWith(0)) << run.out;
    // The damaged file is kept, byte for byte, beside the new store.
    std::vector<std::filesystem::path> aside;
    for (const auto& f : std::filesystem::directory_iterator(data)) {
        const std::string name = f.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");  // moved with it
        if (name.rfind("prefs.db.damaged-", 0) == 0 && !companion) aside.push_back(f.path());
    }
    ASSERT_THAT(aside, SizeIs(1)) << run.out;
    EXPECT_EQ(readBytes(aside[0]), damaged);
    const auto errors = linesStartingWith(run.out, "error: ");
    ASSERT_FALSE(errors.empty()) << run.out;
    EXPECT_THAT(errors[0], HasSubstr(aside[0].filename().string()));
    EXPECT_THAT(errors[0], HasSubstr("carried over"));
    // The rows before and after the damaged page were carried over, the coins and the level among them.
    const nlohmann::json prefs = stored();
    EXPECT_EQ(prefs.value("COIN_PREF_KEY", ""), "4321");
    EXPECT_EQ(prefs.value("LevelNumber", 0), 7);
    EXPECT_TRUE(prefs.contains("pad0"));
    EXPECT_TRUE(prefs.contains("pad59"));
}

// In the child: the game may write no byte to any file (a full disk, as the game sees it).
void noRoomOnDisk() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
}

// In the child: even as root, the folder's permissions hold (no override of file permissions), both
// now and in the program it starts.
void obeyPermissions() {
    constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
    for (int cap : kOverrides) ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (::syscall(SYS_capget, &header, caps) != 0) return;
    for (int cap : kOverrides) caps[0].effective &= ~(1u << cap);
    ::syscall(SYS_capset, &header, caps);
}

// Whether a child that obeys permissions is refused a new file in `folder`.
bool permissionsHold(const std::filesystem::path& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        obeyPermissions();
        const int fd = ::open((folder / "probe").c_str(), O_WRONLY | O_CREAT, 0644);
        ::_exit(fd < 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove(folder / "probe");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SavesTest, AReadOnlyFolderOrAFullDiskPlaysOnWithoutSavingAndOneWarning) {
    struct Case {
        const char* name;
        std::function<void()> inChild;
        const char* says;
    };
    const Case cases[] = {{"full disk", noRoomOnDisk, "full"},
                          {"read-only folder", obeyPermissions, "read-only"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        seed([](PrefBatch& b) {
            signedToday(b);
            b.setString("COIN_PREF_KEY", "700");
        });
        const bool readOnly = std::string(c.name) == "read-only folder";
        if (readOnly)
            std::filesystem::permissions(data,
                                         std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove);
        if (readOnly && !permissionsHold(data)) {
            ADD_FAILURE() << "this machine lets a process write into a read-only folder; the case cannot run";
            continue;
        }
        const std::string before = readBytes(data / "prefs.db");
        // Coins change twice, a level is completed: several writes, one warning.
        const GameRun run = play(
            "10 key C down\n11 key C up\n12 key C down\n13 key C up\n20 key N down\n21 key N up\n40 quit\n",
            c.inChild);
        if (readOnly) std::filesystem::permissions(data, std::filesystem::perms::owner_all);
        EXPECT_TRUE(run.exitedWith(0)) << run.out;
        const auto warnings = linesStartingWith(run.out, "warning: ");
        ASSERT_THAT(warnings, SizeIs(1)) << run.out;
        EXPECT_THAT(warnings[0], HasSubstr(c.says));
        EXPECT_EQ(linesStartingWith(run.out, "error: "), std::vector<std::string>{}) << run.out;
        // The game played on from the saved values; nothing reached the disk.
        EXPECT_THAT(run.out, HasSubstr("\"COIN_PREF_KEY\":\"200700\""));
        EXPECT_EQ(readBytes(data / "prefs.db"), before);
        EXPECT_EQ(stored().value("COIN_PREF_KEY", ""), "700");
    }
}

TEST_F(SavesTest, ALevelNumberOutOfRangeReadsAsTheNearestLevelAndNeverOverflows) {
    const std::pair<int, int> cases[] = {
        {0, 3}, {-5, 3}, {INT_MIN, 3}, {INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    for (const auto& [storedLevel, after] : cases) {
        SCOPED_TRACE(storedLevel);
        std::filesystem::remove_all(data);
        seed([&, storedLevel = storedLevel](PrefBatch& b) {
            signedToday(b);
            b.setInt("LevelNumber", storedLevel);
        });
        const GameRun run = play("10 key N down\n11 key N up\n20 key N down\n21 key N up\n30 quit\n");
        EXPECT_TRUE(run.exitedWith(0)) << run.out;
        EXPECT_EQ(linesStartingWith(run.out, "error: "), std::vector<std::string>{}) << run.out;
        EXPECT_EQ(stored().value("LevelNumber", 0), after);
    }
}

}  // namespace
}  // namespace gg::testing

/*
 * Exercises PrefStore, which keeps integers and strings by key in one SQLite file, both through
 * its own calls and through the file behind it. Many tests write with one store and read with
 * another opened on the same folder, so the values checked come from the file and not from the
 * writer's memory. Crash tests write in a forked child that kills itself, and the parent then
 * opens what is left. Refusal tests change the file with raw bytes or plain SQLite and compare its
 * bytes before and after the failed open.
 */
#include "platform/store/pref_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace gg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened gives an empty
// string.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `body` in a child process and returns its wait status; the child never returns into the test.
template <typename Body>
int inChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Leaving through _exit skips the exit handlers and stdio buffers copied from the parent,
        // and catching everything keeps an exception from unwinding into the test runner's copy in
        // the child. Status 3 marks such an exception.
        try {
            body();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This is the raw wait status, so callers take it apart with WIFSIGNALED, WTERMSIG and the
    // like.
    return status;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder. Stores local
// to a test body are closed before the folder is removed.
class PrefStoreTest : public ::testing::Test {
protected:
    test::TempFolder temp;
};

TEST_F(PrefStoreTest, KeepsEachValueWithItsKindAndReadsFallbacksOtherwise) {
    {
        // The inner scope closes this store, so the reads further down depend on the file alone.
        PrefStore prefs(temp.path());
        prefs.setInt("Coins", 2);
        prefs.setInt("Min", INT_MIN);
        prefs.setInt("Max", INT_MAX);
        prefs.setString("Name", "小马");
        prefs.setString("Empty", "");
        prefs.setInt("Changed", 1);
        // Text replaces an integer here, so the 1 moves to Changed_DAMAGED and Changed itself
        // becomes text.
        prefs.setString("Changed", "now text");
    }
    PrefStore prefs(temp.path());
    EXPECT_EQ(prefs.getInt("Coins"), 2);
    EXPECT_EQ(prefs.getInt("Min"), INT_MIN);
    EXPECT_EQ(prefs.getInt("Max"), INT_MAX);
    EXPECT_EQ(prefs.getString("Name"), "小马");
    EXPECT_TRUE(prefs.hasKey("Empty"));
    // An empty string is a stored value, so the fallback must not take its place.
    EXPECT_EQ(prefs.getString("Empty", "fallback"), "");

    // The other kind, an absent key and a key differing only in case all read as the fallback.
    EXPECT_EQ(prefs.getInt("Name", 7), 7);
    EXPECT_EQ(prefs.getString("Coins", "none"), "none");
    EXPECT_EQ(prefs.getInt("Changed", -1), -1);
    EXPECT_EQ(prefs.getString("Changed"), "now text");
    EXPECT_EQ(prefs.getInt("coins", 5), 5);
    EXPECT_FALSE(prefs.hasKey("coins"));
    EXPECT_EQ(prefs.getInt("Absent"), 0);
    EXPECT_EQ(prefs.getString("Absent"), "");
    // The integer that the text replaced was kept aside.
    EXPECT_EQ(prefs.getInt("Changed_DAMAGED", -1), 1);
    // Six names were written and one was added by the change of kind, which makes seven, listed in
    // sorted order.
    EXPECT_THAT(prefs.keys(),
                ElementsAre("Changed", "Changed_DAMAGED", "Coins", "Empty", "Max", "Min", "Name"));
}

TEST_F(PrefStoreTest, AValueOfTheOtherKindIsNamedWhenReadAndKeptAsideWhenReplaced) {
    LogCapture log;
    PrefStore prefs(temp.path());
    prefs.setInt("COIN_PREF_KEY", 1500);
    prefs.setString("LevelNumber", "3");
    // This takes the first name an aside copy would use, so the integer 1500 must later go to
    // COIN_PREF_KEY_DAMAGED2 instead of overwriting it.
    prefs.setString("COIN_PREF_KEY_DAMAGED", "older damage");
    EXPECT_EQ(prefs.kindOf("COIN_PREF_KEY"), PrefKind::Int);
    EXPECT_EQ(prefs.kindOf("LevelNumber"), PrefKind::Text);
    EXPECT_EQ(prefs.kindOf("Absent"), PrefKind::None);

    // Reads give the default and name the key and both kinds, once per key.
    EXPECT_EQ(prefs.getString("COIN_PREF_KEY", "600"), "600");
    // Repeating the read must add no message: three mismatched reads, two of them on one key,
    // leave two errors.
    EXPECT_EQ(prefs.getString("COIN_PREF_KEY", "600"), "600");
    EXPECT_EQ(prefs.getInt("LevelNumber", 1), 1);
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("'COIN_PREF_KEY' holds an integer where text is expected"));
    EXPECT_THAT(errors[1], HasSubstr("'LevelNumber' holds text where an integer is expected"));

    // Writes of the other kind keep the original aside, beside any older copy, in the same commit.
    prefs.commit([](PrefBatch& b) {
        b.setString("COIN_PREF_KEY", "600");
        b.setInt("LevelNumber", 2);
        // Only the first of these two writes changes the kind. The text "3" is kept aside once,
        // and the 2 is simply replaced by 3, as both are integers.
        b.setInt("LevelNumber", 3);
    });
    const std::string expected =
        R"({"COIN_PREF_KEY":"600","COIN_PREF_KEY_DAMAGED":"older damage","COIN_PREF_KEY_DAMAGED2":1500,)"
        R"("LevelNumber":3,"LevelNumber_DAMAGED":"3"})";
    EXPECT_EQ(prefs.dumpJson(), expected);
    // The second store opens while the first is still open, so the batch must already be in the
    // file and not wait for a close.
    EXPECT_EQ(PrefStore(temp.path()).dumpJson(), expected);
    EXPECT_THAT(log.texts(LogLevel::Error).back(), HasSubstr("'LevelNumber_DAMAGED'"));
}

TEST_F(PrefStoreTest, DeletesSurviveReopening) {
    {
        PrefStore prefs(temp.path());
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.deleteKey("a");
        // Deleting an absent key must pass without an exception.
        prefs.deleteKey("never-there");
        EXPECT_FALSE(prefs.hasKey("a"));
    }
    {
        PrefStore prefs(temp.path());
        EXPECT_THAT(prefs.keys(), ElementsAre("b"));
        prefs.deleteAll();
        EXPECT_TRUE(prefs.keys().empty());
    }
    // A fresh store shows that deleteAll reached the file and not just the store that called it.
    EXPECT_TRUE(PrefStore(temp.path()).keys().empty());
}

TEST_F(PrefStoreTest, StoresLongStringsAsTheyAre) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 2500; ++i) {
        // Quotes and non-ASCII characters in each name would expose any escaping or re-encoding on
        // the way to the file and back.
        items.push_back({{"id", i}, {"name", "物品 \"" + std::to_string(i) + "\""}, {"owned", i % 3 == 0}});
    }
    const std::string shop = items.dump();
    ASSERT_GT(shop.size(), 100u * 1024);
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        PrefStore prefs(temp.path());
        prefs.setString("ShopItems", shop);
        prefs.setString("Nul", withNul);
    }
    PrefStore prefs(temp.path());
    EXPECT_EQ(prefs.getString("ShopItems"), shop);
    EXPECT_EQ(prefs.getString("Nul"), withNul);
}

TEST_F(PrefStoreTest, CreatesMissingParentFolders) {
    PrefStore prefs(temp / "a/b/c");
    prefs.setInt("k", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "a/b/c/prefs.db"));
    EXPECT_EQ(prefs.file(), temp / "a/b/c/prefs.db");
}

TEST_F(PrefStoreTest, EverySetIsOnStorageWhenItReturnsEvenIfTheProcessIsKilledAtOnce) {
    for (PrefDurability durability : {PrefDurability::Process, PrefDurability::Device}) {
        // Each durability level gets its own folder, so the second round cannot pass on values
        // left by the first.
        const std::filesystem::path folder =
            temp / (durability == PrefDurability::Process ? "process" : "device");
        const int status = inChild([&] {
            // SIGKILL cannot be caught, so this store's destructor never runs and nothing can be
            // flushed late: each set must have done its work by the time it returned.
            PrefStore prefs(folder, durability);
            prefs.setInt("Level", 1);
            prefs.setInt("Level", 4);
            prefs.setString("Shop", "[1,2,3]");
            prefs.setInt("Coins", 250);
            ::kill(::getpid(), SIGKILL);
        });
        // A child that threw would have exited with 3, so this check separates a failed write from
        // the intended kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        PrefStore prefs(folder);
        EXPECT_EQ(prefs.getInt("Level"), 4);
        EXPECT_EQ(prefs.getString("Shop"), "[1,2,3]");
        EXPECT_EQ(prefs.getInt("Coins"), 250);
    }
}

TEST_F(PrefStoreTest, DumpsOneSortedJsonLineKeepingUtf8) {
    PrefStore prefs(temp.path());
    EXPECT_EQ(prefs.dumpJson(), "{}");
    prefs.setString("b", "金币 \"x\"\n");
    prefs.setInt("a", -3);
    prefs.setInt("B", 0);
    prefs.setString("num", "12");
    // Keys sort by byte value, so "B" (66) comes before "a" (97). The text "12" keeps its quotes,
    // which tells it from an integer, and the newline is escaped so the dump stays on one line.
    EXPECT_EQ(prefs.dumpJson(), R"({"B":0,"a":-3,"b":"金币 \"x\"\n","num":"12"})");
}

TEST_F(PrefStoreTest, TwoStoresOnOneFileSeeTheLaterWrite) {
    PrefStore first(temp.path());
    PrefStore second(temp.path());
    first.setInt("Coins", 1);
    second.setInt("Coins", 2);
    second.setString("Other", "from second");
    // A write brings in what the other store wrote before it; it only replaces its own key.
    first.setInt("Level", 3);
    // The first store had written 1 itself; its write of Level is what brought in the 2.
    EXPECT_EQ(first.getInt("Coins"), 2);
    EXPECT_EQ(first.getString("Other"), "from second");
    second.deleteKey("Other");
    // The first store writes nothing after this delete, so reload is what has to bring the change
    // in.
    first.reload();
    EXPECT_FALSE(first.hasKey("Other"));

    PrefStore reopened(temp.path());
    EXPECT_EQ(reopened.getInt("Coins"), 2);
    EXPECT_EQ(reopened.getInt("Level"), 3);
}

TEST_F(PrefStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int writes = 200;
    PrefStore parent(temp.path());
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 0;
        try {
            // The child opens its own store, because an SQLite connection must not be used across
            // a fork. It leaves through _exit, so its copy of the parent's store is never
            // destroyed there.
            PrefStore child(temp.path());
            for (int i = 0; i < writes; ++i) {
                child.setInt("child" + std::to_string(i), i);
                child.setInt("Shared", i);
            }
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    for (int i = 0; i < writes; ++i) {
        parent.setInt("parent" + std::to_string(i), i);
        parent.setInt("Shared", -1);  // the same kind: a change of kind keeps the old value aside
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    PrefStore reopened(temp.path());
    // 200 child keys, 200 parent keys and Shared make 401. A lost write would lower the count, and
    // an aside copy would raise it.
    EXPECT_EQ(reopened.keys().size(), 2u * writes + 1);
    EXPECT_EQ(reopened.getInt("child199", -1), 199);
    EXPECT_EQ(reopened.getInt("parent199", -1), 199);
    // Either process may write Shared last, so its value can be 199 or -1 and only its presence is
    // checked.
    EXPECT_TRUE(reopened.hasKey("Shared"));
}

TEST_F(PrefStoreTest, ABatchCommitsAllItsChangesTogetherAndSurvivesAKill) {
    const int status = inChild([&] {
        PrefStore prefs(temp.path());
        prefs.setInt("Gone", 1);
        // The kill follows directly after commit, so the whole batch must be in the file when
        // commit returns.
        prefs.commit([](PrefBatch& batch) {
            batch.setString("COIN_PREF_KEY", "400");
            batch.setString("SHOP_PREF_KEY", "[1]");
            batch.deleteKey("Gone");
            batch.setInt("Day0", 0);
            batch.setInt("Day0", 1);  // the later change to a key wins
        });
        ::kill(::getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    PrefStore prefs(temp.path());
    EXPECT_EQ(prefs.dumpJson(), R"({"COIN_PREF_KEY":"400","Day0":1,"SHOP_PREF_KEY":"[1]"})");
    prefs.commit([](PrefBatch&) {});  // nothing to do is fine
}

TEST_F(PrefStoreTest, AFailedBatchChangesNeitherTheFileNorTheValuesRead) {
    PrefStore prefs(temp.path());
    prefs.setString("COIN_PREF_KEY", "1000");
    prefs.setInt("Other", 5);
    // The file refuses one key of the batch, as a full disk would refuse the batch's last page.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.file().c_str(), &db), SQLITE_OK);
    // The trigger is stored in the database, so it also acts on the store's own connection.
    // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so the
    // earlier changes vanish only if the store rolls them back.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'SHOP_PREF_KEY' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    try {
        // The refused key comes last both in call order and in sorted order, so the other two
        // changes can already be under way when it fails.
        prefs.commit([](PrefBatch& batch) {
            batch.setString("COIN_PREF_KEY", "0");
            batch.deleteKey("Other");
            batch.setString("SHOP_PREF_KEY", "[bought]");
        });
        ADD_FAILURE() << "the batch committed";
    } catch (const PrefStoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'SHOP_PREF_KEY'"));
        EXPECT_THAT(e.what(), HasSubstr("refused"));
    }
    const std::string before = R"({"COIN_PREF_KEY":"1000","Other":5})";
    // The first check covers the values held by the store that failed, the second those in the
    // file.
    EXPECT_EQ(prefs.dumpJson(), before);
    EXPECT_EQ(PrefStore(temp.path()).dumpJson(), before);
    // The store stays usable.
    prefs.setString("COIN_PREF_KEY", "900");
    EXPECT_EQ(PrefStore(temp.path()).getString("COIN_PREF_KEY"), "900");
}

// A store with enough rows to span several pages, closed so that everything sits in the main file.
std::string healthyDatabase(const std::filesystem::path& folder) {
    {
        PrefStore prefs(folder);
        for (int i = 0; i < 60; ++i)
            prefs.setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    return fileBytes(folder / "prefs.db");
}

TEST_F(PrefStoreTest, RefusesAForeignOrDamagedFileAndLeavesItUntouched) {
    const std::string healthy = healthyDatabase(temp / "healthy");
    // The overwriting below reaches byte 12288, so the file must be longer. The values alone take
    // 60 × 200 = 12000 bytes, before keys and page overhead.
    ASSERT_GT(healthy.size(), 3u * 4096);
    std::string overwritten = healthy;
    // The first 4096 bytes stay intact, so the file still starts as a proper SQLite database and
    // the damage lies further in.
    std::fill(overwritten.begin() + 4096, overwritten.begin() + 3 * 4096, '\xA5');
    std::string badHeader = healthy;
    // SQLite knows its files by a 16-byte signature at the start, which this replaces.
    badHeader.replace(0, 16, "not SQLite at all");

    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"text file", "{\"Coins\": 3}\n", "file is not a database"},
        {"bad header", badHeader, "file is not a database"},
        {"truncated", healthy.substr(0, healthy.size() / 2), "malformed"},
        {"pages overwritten", overwritten, "not a usable preference database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = temp / c.name;
        const std::filesystem::path file = temp.write(std::string(c.name) + "/prefs.db", c.bytes);
        try {
            PrefStore prefs(folder);
            ADD_FAILURE() << "opened a damaged file";
        } catch (const PrefStoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // A refused open must neither repair nor recreate the file.
        EXPECT_EQ(fileBytes(file), c.bytes);
    }
}

TEST_F(PrefStoreTest, RefusesAValueThatIsNeitherKindNamingItsKey) {
    // Written by some other program straight into the table.
    const std::pair<const char*, const char*> cases[] = {
        {"real", "1.5"}, {"blob", "x'00ff'"}, {"too big", "4294967296"}};
    // The values are a REAL, a BLOB and 4294967296, which SQLite accepts as an integer but which
    // exceeds INT_MAX; cut to 32 bits it would read as 0.
    for (const auto& [key, literal] : cases) {
        SCOPED_TRACE(key);
        test::TempFolder folder;
        // This temporary store creates the file and its table, then closes at the end of the
        // statement, before plain SQLite opens the file.
        PrefStore(folder.path()).setInt("fine", 1);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("INSERT INTO prefs VALUES ('") + key + "', " + literal + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Taken after the connection closes, so the foreign row is part of the bytes that must not
        // change.
        const std::string before = fileBytes(folder / "prefs.db");

        try {
            PrefStore prefs(folder.path());
            ADD_FAILURE() << "opened a file with a foreign value";
        } catch (const PrefStoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr((folder / "prefs.db").string()));
            EXPECT_THAT(e.what(), HasSubstr(std::string("'") + key + "'"));
        }
        EXPECT_EQ(fileBytes(folder / "prefs.db"), before);
    }
}

}  // namespace
}  // namespace gg

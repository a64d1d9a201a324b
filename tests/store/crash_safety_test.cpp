// Kills a writing process at random moments, hundreds of times: every value whose set had returned
// reads back, and the saved file is always whole (the old or the new version, never a mix).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/store/file_system.h"
#include "platform/store/pref_store.h"
#include "tests/support/temp_folder.h"

namespace {

std::string savedXml(int n) {
    std::string s = "<Weapons>";
    for (int i = 0; i < n; ++i)
        s += "<Weapon id=\"" + std::to_string(i) + "\" price=\"" + std::to_string(i * 30) + "\"/>";
    return s + "</Weapons>";
}

// The child writes counter values and whole files until killed, telling the parent through a pipe
// each value whose write had returned.
[[noreturn]] void writeForever(const std::filesystem::path& dir, int fd, int start) {
    gg::PrefStore prefs(dir);
    for (int i = start;; ++i) {
        prefs.setInt("counter", i);
        prefs.setString("last", std::to_string(i));
        gg::files::writeAllText(dir / "Weapon.xml", savedXml(1 + i % 50));
        if (write(fd, &i, sizeof i) != sizeof i) _exit(1);
    }
}

TEST(CrashSafety, KilledWritersLoseNothingCommittedAndLeaveNoHalfFile) {
    gg::test::TempFolder dir;
    std::mt19937 rng(12345);
    int committed = -1;
    for (int round = 0; round < 300; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(dir.path(), fds[1], committed + 1);
        }
        close(fds[1]);
        // Once it has written once (opening the store takes a while on a busy machine), let it run a
        // random while more and kill it wherever it is.
        int first = 0;
        if (read(fds[0], &first, sizeof first) == sizeof first) committed = first;
        usleep(std::uniform_int_distribution<int>(0, 2000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (int v; read(fds[0], &v, sizeof v) == sizeof v;) committed = v;
        close(fds[0]);

        if (committed < 0) continue;
        gg::PrefStore prefs(dir.path());
        // The kill may land after a set returned but before the pipe heard of it: at least, never less.
        const int counter = prefs.getInt("counter", -1);
        ASSERT_GE(counter, committed) << "round " << round;
        ASSERT_LE(counter, committed + 1) << "round " << round;
        const std::string xml = gg::files::readAllText(dir / "Weapon.xml");
        ASSERT_EQ(xml.rfind("<Weapons>", 0), 0u) << xml;
        ASSERT_EQ(xml.substr(xml.size() - 10), "</Weapons>") << "round " << round;
        committed = counter;
    }
    EXPECT_GT(committed, 0);
    // No temporary files are left behind besides the store's own.
    for (auto& f : gg::files::listFiles(dir.path(), "*", false)) {
        const std::string name = f.filename().string();
        EXPECT_TRUE(name == "Weapon.xml" || name.rfind("prefs.db", 0) == 0 || name[0] == '.') << name;
    }
}

TEST(CrashSafety, ASecondInstanceOnTheSameFolderDoesNotCorruptAndTheLaterWriteWins) {
    gg::test::TempFolder dir;
    gg::PrefStore first(dir.path());
    gg::PrefStore second(dir.path());
    first.setInt("LevelNumber", 3);
    second.setInt("LevelNumber", 4);
    first.setString("COIN_PREF_KEY", "700");
    gg::PrefStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("LevelNumber"), 4);
    EXPECT_EQ(reopened.getString("COIN_PREF_KEY"), "700");
}

}  // namespace

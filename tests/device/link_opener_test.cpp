/*
 * Checks how links are handed to an outside program, and which links a web page may open. The
 * desktop opener starts the program as a child process, so tests call waitIdle() before they read
 * what it wrote or logged. A small shell script plays the opener and writes down the arguments it
 * was given. Failures and refused links must show up as log lines, not exceptions. A recording
 * opener and the page's link filter are covered at the end.
 */
#include "platform/device/link_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

using namespace std::chrono_literals;

namespace gg {
namespace {

// Binary mode keeps the bytes as written. A file that does not exist reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An opener program that writes how many arguments it got and each one in brackets.
class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        script = dir.path() / "opener";
        // The stream is a temporary, so the file is closed when the statement ends. That matters
        // because the system may refuse to run a program that is still open for writing. The
        // script finds its output folder from its own path, so the working directory plays no
        // part.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/args.txt\"\n"
                                 "printf '%s\\n' \"$#\" >> \"$out\"\n"
                                 "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n";
        // A newly written file is not executable, and without this the opener could not start it.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::filesystem::path args() const { return dir.path() / "args.txt"; }

    test::TempFolder dir;
    std::filesystem::path script;
    LogCapture log;
};

TEST_F(LinkOpenerTest, TheLinkIsOneArgumentThatNoShellReads) {
    DesktopLinkOpener opener(script.string());
    // The second link has spaces, both kinds of quote, a semicolon, command substitutions and a
    // star. A shell would split or expand these, so the count of 1 and the exact text show that
    // none was involved.
    const std::string links[] = {
        "https://play.example.test/store/apps/details?id=com.glittergallop",
        "mailto:help@example.test?subject=Glitter%20Gallop&body=it's \"great\"; $(touch pwned) `id` *",
    };
    for (const auto& link : links) {
        // The script appends to its output, so the last link's lines must go before the next run.
        std::filesystem::remove(args());
        opener.open(link);
        ASSERT_TRUE(opener.waitIdle(10s));
        EXPECT_EQ(readFile(args()), "1\n[" + link + "]\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LinkOpenerTest, WhenNothingOpensTheLinkOnlyALineIsLogged) {
    struct Case {
        std::string program;
        std::string says;
    };
    // The three ways to fail are a program that starts and exits with 1, a full path with nothing
    // there, and a bare name that is not found. Each must give one line that names the link.
    for (const Case& c :
         {Case{"/bin/false", "link opener /bin/false exited with status 1 for https://x.test/"},
          Case{(dir.path() / "no-such-opener").string(), "could not start"},
          Case{"gg-no-such-opener-on-path", "could not start"}}) {
        // Without this the lines of earlier cases would add up and the count of 1 would fail.
        log.clear();
        DesktopLinkOpener opener(c.program);
        EXPECT_NO_THROW(opener.open("https://x.test/"));
        ASSERT_TRUE(opener.waitIdle(10s));
        EXPECT_EQ(opener.running(), 0);
        ASSERT_EQ(log.lines().size(), 1u) << c.program;
        EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("https://x.test/"), std::string::npos) << log.lines()[0].text;
    }
}

TEST_F(LinkOpenerTest, ProgramsOnThePathAreFoundAndReaped) {
    // A name without a slash is looked up on the PATH. This program exits with 0, which logs
    // nothing.
    DesktopLinkOpener opener("true");
    for (int i = 0; i < 3; ++i) opener.open("https://x.test/");
    ASSERT_TRUE(opener.waitIdle(10s));
    EXPECT_TRUE(log.lines().empty());
    // Every child has been reaped: none is left for anyone to wait for.
    errno = 0;
    // With WNOHANG, waitpid gives 0 while a child still runs and a process id for one that ended
    // unreaped. It gives -1 with ECHILD only when there are no children, and errno is cleared
    // first so that an old value cannot pass.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(LinkOpenerTest, LinksThatWouldReadAsOptionsOrBeCutShortAreNotPassedOn) {
    DesktopLinkOpener opener(script.string());
    // The length of 20 counts 15 characters, the zero byte and "rest"; without it the view would
    // end at the zero and be an ordinary link. A program argument also ends there, so the opener
    // would have received a different link from the one asked for.
    for (std::string_view link : {std::string_view(""), std::string_view("--help"), std::string_view("-x"),
                                  std::string_view("https://a.test/\0rest", 20)})
        opener.open(link);
    ASSERT_TRUE(opener.waitIdle(10s));
    // No output file means the script did not run for any of the four links, and each refusal
    // logged one line.
    EXPECT_FALSE(std::filesystem::exists(args()));
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(RecordingLinkOpener, KeepsEveryLinkInOrder) {
    RecordingLinkOpener opener;
    // Called through the base class, as the game would do. The first link comes back a second time
    // to show that repeats are kept.
    LinkOpener& asInterface = opener;
    asInterface.open("mailto:a@b.test");
    asInterface.open("https://store.test/details?id=x");
    asInterface.open("mailto:a@b.test");
    EXPECT_EQ(opener.links(), (std::vector<std::string>{"mailto:a@b.test", "https://store.test/details?id=x",
                                                        "mailto:a@b.test"}));
}

// The page hands links to window.open: only web and mail links may go.
TEST(LinkOpenableInPage, WebAndMailLinksOnly) {
    // The scheme is matched without regard to case, both when it is accepted and when it is
    // refused. A scheme with nothing after it, a space or line break anywhere, and an address with
    // no scheme are turned down too.
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/store/apps/details?id=a.b", true},
        {"HTTP://example.org/", true},
        {"mailto:team@example.org?subject=Hi%20there", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"data:text/html,<script>1</script>", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
        {" https://example.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"//example.org/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableInPage(c.url), c.ok) << c.url;
}

}  // namespace
}  // namespace gg

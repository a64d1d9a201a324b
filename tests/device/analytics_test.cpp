/*
 * Checks that Analytics::initialize appends one timestamped line to analytics.log on each start,
 * and that a failed write becomes a logged warning instead of an exception.
 */
#include "platform/device/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace gg {
namespace {

std::vector<std::string> linesOf(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(Analytics, EachStartAppendsASessionLine) {
    test::TempFolder dir;
    std::filesystem::path folder = dir.path() / "not" / "yet" / "there";
    LogCapture log;
    // None of the nested folders exists yet, so the first call has to create them all; the second
    // must append to the file rather than replace it.
    Analytics::initialize(folder);
    Analytics::initialize(folder);
    auto lines = linesOf(folder / "analytics.log");
    ASSERT_EQ(lines.size(), 2u);
    const std::regex format(R"(session start \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    for (const auto& l : lines) EXPECT_TRUE(std::regex_match(l, format)) << l;
    EXPECT_TRUE(log.lines().empty());
}

TEST(Analytics, AFailedWriteIsLoggedAndKeepsWhatWasThere) {
    test::TempFolder dir;
    std::filesystem::path notAFolder = dir.path() / "prefs";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // initialize runs. A regular file where a folder is expected makes the write fail.
    std::ofstream(notAFolder) << "saved\n";
    LogCapture log;
    EXPECT_NO_THROW(Analytics::initialize(notAFolder));
    ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.texts(LogLevel::Warning)[0].find((notAFolder / "analytics.log").string()),
              std::string::npos);
    EXPECT_EQ(linesOf(notAFolder), std::vector<std::string>{"saved"});
}

}  // namespace
}  // namespace gg

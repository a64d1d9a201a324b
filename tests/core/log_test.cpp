/*
 * Logs one line at each level and checks that the capture returns text, non-ASCII characters
 * included, level and count.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureKeepsLinesExactlyAsGivenWithTheirLevels) {
    gg::LogCapture cap;
    gg::Log::info("吃到水果，分数为：3");
    gg::Log::warning("w");
    gg::Log::error("e");
    ASSERT_EQ(cap.lines().size(), 3u);
    EXPECT_EQ(cap.lines()[0].text, "吃到水果，分数为：3");
    EXPECT_EQ(cap.texts(gg::LogLevel::Warning), std::vector<std::string>{"w"});
    EXPECT_EQ(cap.count("e"), 1);
}

/*
 * Checks urlEncode against fixed results: letters, digits and "-._~" stay, a space becomes "+",
 * and the other bytes tried become a percent sign with two uppercase hex digits. Characters
 * outside ASCII are escaped byte by byte, so one Chinese character gives three escapes. The second
 * test feeds the result through the further rewrite that mail links need.
 */
#include "platform/device/url_encode.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

TEST(UrlEncode, TableOfCases) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"Glitter09zZ", "Glitter09zZ"},
        {"-._~", "-._~"},
        {"hello world", "hello+world"},
        {"  ", "++"},
        {"1+1", "1%2B1"},
        {"a b+c", "a+b%2Bc"},
        {"%", "%25"},
        {"中文反馈", "%E4%B8%AD%E6%96%87%E5%8F%8D%E9%A6%88"},
        {"😀", "%F0%9F%98%80"},
        {":/?#[]@", "%3A%2F%3F%23%5B%5D%40"},
        {"!$&'()*,;=", "%21%24%26%27%28%29%2A%2C%3B%3D"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"\n\t\x7f\xff", "%0A%09%7F%FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(urlEncode(c.text), c.encoded) << '"' << c.text << '"';
    // The explicit length carries the zero byte into the call; a plain literal would end after
    // "a".
    EXPECT_EQ(urlEncode(std::string_view("a\0b", 3)), "a%00b");
}

TEST(UrlEncode, MailLinkPartsKeepATypedPlusThroughTheSpaceRewrite) {
    // The rate prompt writes spaces as %20 by rewriting every "+" of the result.
    auto mailPart = [](std::string_view text) {
        std::string s = urlEncode(text);
        std::string out;
        // This works only because a typed plus is already %2B by now, so each "+" left stands for
        // a space. "C++ &" goes through "C%2B%2B+%26" to "C%2B%2B%20%26".
        for (char c : s) out += c == '+' ? std::string("%20") : std::string(1, c);
        return out;
    };
    EXPECT_EQ(mailPart("Glitter Gallop [2 Stars]"), "Glitter%20Gallop%20%5B2%20Stars%5D");
    EXPECT_EQ(mailPart("C++ & 你好"), "C%2B%2B%20%26%20%E4%BD%A0%E5%A5%BD");
}

}  // namespace
}  // namespace gg

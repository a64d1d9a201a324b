/*
 * Runs the HTTP client against a small server on the same machine, then checks the scripted client
 * that replaces it in tests. A request is a shared object that get() hands back at once, and it
 * moves on only while the client is polled, directly or through waitAll(). An answer with an error
 * status counts as done, with its status and body. A failure to get a complete, permitted answer
 * is a network error with a message and no body.
 */
#include "platform/device/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/device/scripted_web_client.h"
#include "tests/support/local_http_server.h"

using namespace std::chrono_literals;

namespace gg {
namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // The server is local; a proxy from the environment must not stand in between.
    static void SetUpTestSuite() {
        // The last argument overwrites a value already set. Both spellings are set because either
        // one may be the one that is read.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }

    // Starts a request and polls until nothing is running, so the caller gets a finished one. The
    // 10 s limit turns a hang into a failed check that names the path.
    std::shared_ptr<WebRequest> fetch(const std::string& path, HttpOptions options = {}) {
        auto r = client.get(server.url(path), options);
        EXPECT_TRUE(client.waitAll(10s)) << path;
        return r;
    }

    test::LocalHttpServer server;  // declared first, so the client goes first
    HttpClient client;
};

// Starts with a zero byte, so code that treated the body as a C string would see it as empty.
std::vector<unsigned char> everyByte() {
    std::vector<unsigned char> v;
    for (int i = 0; i < 256; ++i) v.push_back(static_cast<unsigned char>(i));
    return v;
}

TEST_F(HttpClientTest, BinaryBodyArrivesWholeAndAsText) {
    // A bound equal to the body's size is not exceeded.
    auto r = fetch("/bytes", HttpOptions{15s, 256});
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->networkError()) << r->errorText();
    EXPECT_EQ(r->errorText(), "");
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->bytes(), everyByte());
    EXPECT_EQ(r->text().size(), 256u);
    EXPECT_EQ(r->text()[0], '\0');

    EXPECT_EQ(fetch("/text")->text(), "彩虹 rainbow\n");
}

TEST_F(HttpClientTest, ServerErrorAnswersAreDoneWithStatusAndBody) {
    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    // The third path is unknown to the server and still has a body, so an error page can be told
    // from a failed connection.
    for (const Case& c : {Case{"/status/404", 404, "body of 404"}, Case{"/status/500", 500, "body of 500"},
                          Case{"/nothing-here", 404, "no such path: /nothing-here"}}) {
        auto r = fetch(c.path);
        ASSERT_TRUE(r->isDone()) << c.path;
        EXPECT_FALSE(r->networkError()) << c.path << ": " << r->errorText();
        EXPECT_EQ(r->status(), c.status) << c.path;
        EXPECT_EQ(r->text(), c.body) << c.path;
    }
}

TEST_F(HttpClientTest, OnlyPollMovesARequestOn) {
    auto r = client.get(server.url("/bytes"));
    // Starting a request does not finish it, however quick the server is, and it is counted as
    // running until a poll completes it.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(client.running(), 1u);
    // The loop has a limit, so a request that makes no progress fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 2000 && !r->isDone(); ++i) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->bytes(), everyByte());
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(HttpClientTest, NetworkFailuresNameTheUrlAndCarryNoBody) {
    test::RefusingPort refusing;
    std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/bytes";
    struct Case {
        std::string name;
        std::string url;
        HttpOptions options;
        std::string says;
    };
    // Each message must contain the requested URL and the text in the last column. With the length
    // known a client can refuse before reading the body; without it, it has to count what arrives.
    // The 300 ms timeout is far below the 10 s wait. The redirect row expects no special wording
    // and so repeats its URL.
    const Case cases[] = {
        {"refused", refusedUrl, {}, "Failed to connect"},
        {"over the bound, length known", server.url("/big"), HttpOptions{15s, 1000},
         "larger than the bound of 1000"},
        {"over the bound, length unknown", server.url("/big-unsized"), HttpOptions{15s, 1000},
         "larger than the bound of 1000"},
        {"timeout", server.url("/silent"), HttpOptions{300ms, 8u << 20}, "timed out"},
        {"redirect to another scheme", server.url("/to-file"), {}, server.url("/to-file")},
    };
    for (const Case& c : cases) {
        auto r = client.get(c.url, c.options);
        ASSERT_TRUE(client.waitAll(10s)) << c.name;
        ASSERT_TRUE(r->isDone()) << c.name;
        EXPECT_TRUE(r->networkError()) << c.name;
        EXPECT_NE(r->errorText().find(c.url), std::string::npos) << c.name << ": " << r->errorText();
        EXPECT_NE(r->errorText().find(c.says), std::string::npos) << c.name << ": " << r->errorText();
        // Holds for the bodies that were too large as well: a part already received is not handed
        // out.
        EXPECT_TRUE(r->bytes().empty()) << c.name;
    }
}

TEST_F(HttpClientTest, RedirectsWithinHttpAreFollowed) {
    auto r = fetch("/to-bytes");
    EXPECT_FALSE(r->networkError()) << r->errorText();
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->bytes(), everyByte());
    // The server saw both requests in order, so the status of 200 belongs to the second answer and
    // not to the redirect.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/to-bytes", "/bytes"}));
}

TEST_F(HttpClientTest, OtherSchemesFinishAtOnceWithoutFetching) {
    // These must fail inside get(), with no poll. "httpx" begins with "http", so comparing only
    // the first letters would let it through.
    for (std::string url : {"ftp://127.0.0.1/x", "file:///etc/hostname", "javascript:alert(1)", "127.0.0.1/x",
                            "", "httpx://127.0.0.1/"}) {
        auto r = client.get(url);
        ASSERT_TRUE(r->isDone()) << url;
        EXPECT_TRUE(r->networkError()) << url;
        // The URL is expected in quotes, which makes even the empty one visible in the message as
        // "".
        EXPECT_NE(r->errorText().find("\"" + url + "\""), std::string::npos) << r->errorText();
    }
    EXPECT_EQ(client.running(), 0u);
    // Schemes are compared without regard to case. Not being done yet shows that this request was
    // accepted and started.
    EXPECT_FALSE(client.get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/bytes")->isDone());
}

TEST_F(HttpClientTest, SlowRequestDoesNotHoldBackOthers) {
    // The silent path holds its request open until the 5 s timeout. If requests ran one after
    // another, the second would have to wait for it.
    auto slow = client.get(server.url("/silent"), HttpOptions{5s, 1024});
    auto fast = client.get(server.url("/status/404"));
    for (int i = 0; i < 4000 && !fast->isDone(); ++i) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(fast->isDone());
    EXPECT_FALSE(slow->isDone());
}

TEST(HttpClientLifetime, ClosingTheClientFinishesRunningRequestsAsFailures) {
    test::LocalHttpServer server;
    std::shared_ptr<WebRequest> r;
    {
        HttpClient client;
        r = client.get(server.url("/silent"));
        // One poll gets the request going before the client is destroyed at the end of the block.
        // The shared pointer keeps the request readable after that.
        client.poll();
    }
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->networkError());
    EXPECT_NE(r->errorText().find("cancelled"), std::string::npos);
}

TEST(ScriptedWebClient, AnswersOnTheNextPollAsARealClientWould) {
    ScriptedWebClient web;
    web.answer("https://cdn.test/a.jpg", 200, std::string_view("jpeg"));
    web.answer("https://cdn.test/gone.jpg", 404, std::string_view("missing"));
    web.failWith("https://cdn.test/down.jpg", "no connection to cdn.test");

    auto ok = web.get("https://cdn.test/a.jpg");
    auto gone = web.get("https://cdn.test/gone.jpg");
    auto down = web.get("https://cdn.test/down.jpg");
    auto unknown = web.get("https://cdn.test/other.jpg");
    // The same address as the first request, but "jpeg" has 4 bytes and the bound is 3, so this
    // one ends as a network error.
    auto big = web.get("https://cdn.test/a.jpg", HttpOptions{1s, 3});
    // The answer is already known, yet it is held back until poll(), so code tested with this
    // client cannot come to rely on an instant reply.
    EXPECT_FALSE(ok->isDone());
    web.poll();

    EXPECT_EQ(ok->text(), "jpeg");
    EXPECT_FALSE(gone->networkError());
    EXPECT_EQ(gone->status(), 404);
    EXPECT_EQ(down->errorText(), "no connection to cdn.test");
    EXPECT_TRUE(unknown->networkError());
    EXPECT_NE(unknown->errorText().find("https://cdn.test/other.jpg"), std::string::npos);
    EXPECT_TRUE(big->networkError());
    // All five are recorded, including the one with no answer set and the one that was too large.
    EXPECT_EQ(web.requested().size(), 5u);
}

}  // namespace
}  // namespace gg

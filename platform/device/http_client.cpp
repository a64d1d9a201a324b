/*
 * Fetches over libcurl, whose functions are reached through a table filled once at run time. get()
 * sets up an easy handle with its Transfer and adds it to the multi handle, poll() moves the
 * transfers on, the write callback appends arriving bytes to the WebRequest, and complete() turns
 * curl's result into finish or fail. transfers_ owns each Transfer, keyed by its easy handle. A
 * handle must leave the multi handle before its Transfer is destroyed, because that destruction
 * frees it.
 */
#include "platform/device/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

namespace gg {

namespace {
// libcurl is opened at the first client, not linked: a run that fetches nothing (every run of the
// game itself) does not map it and the TLS, Kerberos and LDAP libraries it brings.
struct Curl {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
};

// The library, once per process (never closed); none with the reason when it does not open.
const Curl* curl(std::string* why = nullptr) {
    static Curl api{};
    static const Curl* loaded = nullptr;
    static std::string error;
    static std::once_flag once;
    // The first caller does the opening, and others wait for it. A failure is not retried; its
    // reason stays in error, so each later client can report it.
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* e = dlerror();
            error = e ? e : "libcurl.so.4 does not open";
            return;
        }
        bool complete = true;
        auto bind = [&](auto& fn, const char* name) {
            // fn is a reference to a table entry, so the reference is stripped to get the function
            // pointer type that the symbol is cast to.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn) {
                complete = false;
                error = std::string("libcurl.so.4 has no ") + name;
            }
        };
        bind(api.global_init, "curl_global_init");
        bind(api.easy_init, "curl_easy_init");
        bind(api.easy_cleanup, "curl_easy_cleanup");
        bind(api.easy_setopt, "curl_easy_setopt");
        bind(api.easy_getinfo, "curl_easy_getinfo");
        bind(api.easy_strerror, "curl_easy_strerror");
        bind(api.multi_init, "curl_multi_init");
        bind(api.multi_cleanup, "curl_multi_cleanup");
        bind(api.multi_add_handle, "curl_multi_add_handle");
        bind(api.multi_remove_handle, "curl_multi_remove_handle");
        bind(api.multi_perform, "curl_multi_perform");
        bind(api.multi_info_read, "curl_multi_info_read");
        bind(api.multi_poll, "curl_multi_poll");
        // The table is published only when whole, so callers that get a non-null pointer need not
        // check single entries.
        if (!complete) return;
        api.global_init(CURL_GLOBAL_DEFAULT);
        loaded = &api;
    });
    if (!loaded && why) *why = error;
    return loaded;
}
}  // namespace

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    std::size_t maxBodyBytes = 0;
    bool overBound = false;
    // curl writes here through a raw pointer, and the write callback gets the Transfer's address
    // too. The object must therefore not move, which is why it is held by unique_ptr.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl()->easy_cleanup(easy);
    }

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::size_t n = size * count;
        // Counts the bytes that really arrive, so it also catches an answer that announced no
        // size. With a bound of 100 and 90 bytes stored, 10 more are taken and 11 are refused.
        if (t->request->bytes().size() + n > t->maxBodyBytes) {
            t->overBound = true;
            return 0;  // stops the transfer with a write error
        }
        t->request->appendBytes(reinterpret_cast<const unsigned char*>(data), n);
        return n;
    }
};

HttpClient::HttpClient() {
    // When the library does not open, multi_ stays null and unavailable_ holds the reason, which
    // get() puts into each failed request.
    if (const Curl* c = curl(&unavailable_)) multi_ = c->multi_init();
}

HttpClient::~HttpClient() {
    // The order matters to curl: easy handles are detached first, then freed by clear(), and the
    // multi handle is closed last. If multi_ is null there are no transfers, so the loop does not
    // reach for the missing library.
    for (auto& [easy, t] : transfers_) {
        curl()->multi_remove_handle(multi_, easy);
        t->request->fail("HTTP GET " + t->request->url() + " was cancelled: the client was closed");
    }
    transfers_.clear();
    if (multi_) curl()->multi_cleanup(multi_);
}

std::shared_ptr<WebRequest> HttpClient::get(std::string url, HttpOptions options) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    if (refuseUnlessHttp(*request)) return request;
    const std::string& u = request->url();
    if (!multi_) {
        request->fail("HTTP GET " + u + " failed: the HTTP library could not be set up" +
                      (unavailable_.empty() ? std::string() : " (" + unavailable_ + ")"));
        return request;
    }
    // This cannot be null here, since multi_ is set only after the library has loaded.
    const Curl& c = *curl();
    auto t = std::make_unique<Transfer>();
    t->easy = c.easy_init();
    if (!t->easy) {
        request->fail("HTTP GET " + u + " failed: the HTTP library could not be set up");
        return request;
    }
    t->request = request;
    t->maxBodyBytes = options.maxBodyBytes;
    CURL* e = t->easy;
    c.easy_setopt(e, CURLOPT_URL, u.c_str());
    c.easy_setopt(e, CURLOPT_HTTPGET, 1L);
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // curl reads 0 as "no limit"; a zero or negative timeout here means "already out of time".
    long timeoutMs = std::max<long>(1, static_cast<long>(options.timeout.count()));
    // This limit covers the whole transfer, connecting included. A timeout of 0 or -5 has become 1
    // ms by now.
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Lets curl give up early when the server announces a larger size; the write callback enforces
    // the bound otherwise.
    c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_USERAGENT, "GlitterGallop/1.0");
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // On failure the handle never joined the multi handle, so the Transfer can simply free it on
    // return.
    if (c.multi_add_handle(multi_, e) != CURLM_OK) {
        request->fail("HTTP GET " + u + " failed: the transfer could not be started");
        return request;
    }
    transfers_.emplace(e, std::move(t));
    return request;
}

void HttpClient::poll() {
    if (!multi_ || transfers_.empty()) return;
    int stillRunning = 0;
    curl()->multi_perform(multi_, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl()->multi_info_read(multi_, &left)) {
        // Both values are copied into the call because complete() detaches the handle, after which
        // the message msg points to is no longer valid.
        if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
    }
}

void HttpClient::complete(void* easy, int result) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // Ownership moves out before the entry is erased, so the handle, the error buffer and the
    // request last until the end of this method.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    curl()->multi_remove_handle(multi_, easy);

    long status = 0;
    // Stays 0 when no response arrived, for instance when the host was not found.
    curl()->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    auto code = static_cast<CURLcode>(result);
    WebRequest& r = *t->request;
    if (code == CURLE_OK) {
        // An HTTP error such as 404 also ends here, as curl counts it as a completed transfer;
        // callers have to look at the status.
        r.finish(status);
    } else if (t->overBound || code == CURLE_FILESIZE_EXCEEDED) {
        // Reached in two ways: the write callback refused the bytes, or curl turned down the
        // announced size.
        r.fail("HTTP GET " + r.url() + " failed: the answer is larger than the bound of " +
                   std::to_string(t->maxBodyBytes) + " bytes",
               status);
    } else {
        // The error buffer has the detail (host, port, time); the code's text is the fallback.
        std::string why = t->errorBuffer[0] != '\0' ? t->errorBuffer : curl()->easy_strerror(code);
        r.fail("HTTP GET " + r.url() + " failed: " + why, status);
    }
}

bool HttpClient::waitAll(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Polling comes before the deadline check, so even a timeout of 0 moves the transfers on
        // once.
        poll();
        if (transfers_.empty()) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // One sleep lasts at most 100 ms: with nothing happening, a timeout of 250 ms is slept as
        // about 100, 100 and 50.
        curl()->multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 100)),
                           nullptr);
    }
}

}  // namespace gg

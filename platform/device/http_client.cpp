/*
 * Runs HTTP GETs on one curl multi handle without blocking the frame. get() sets up an easy handle
 * and files its Transfer in transfers_ under that handle; poll() lets curl work, which delivers
 * the body through Transfer::write, and passes finished handles to complete(), which removes the
 * Transfer and settles the request. Nothing here is locked, so one client's calls must all come
 * from one thread.
 */
#include "platform/device/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace gg {

namespace {
void initCurlOnce() {
    // Global setup has to come before the first handle and happen once, however many clients are
    // made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

// Owns one easy handle. curl keeps pointers to this object and its errorBuffer, so it must stay at
// one address and leave the multi handle before it is destroyed.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    std::size_t maxBodyBytes = 0;
    bool overBound = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::size_t n = size * count;
        // Catches a body that outgrows the bound without a declared length. With a bound of 1000
        // and 900 bytes held, a chunk of 200 is refused whole, while one of 100 still fits.
        if (t->request->bytes().size() + n > t->maxBodyBytes) {
            t->overBound = true;
            return 0;  // stops the transfer with a write error
        }
        t->request->appendBytes(reinterpret_cast<const unsigned char*>(data), n);
        return n;
    }
};

HttpClient::HttpClient() {
    initCurlOnce();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, t] : transfers_) {
        // Each handle leaves the multi handle before clear() frees it, and the multi handle goes
        // last. Failing the request tells whoever still holds it that no answer will come.
        curl_multi_remove_handle(multi_, easy);
        t->request->fail("HTTP GET " + t->request->url() + " was cancelled: the client was closed");
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<WebRequest> HttpClient::get(std::string url, HttpOptions options) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    if (refuseUnlessHttp(*request)) return request;
    // url has been moved from, so the address is read back from the request.
    const std::string& u = request->url();
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!multi_ || !t->easy) {
        request->fail("HTTP GET " + u + " failed: the HTTP library could not be set up");
        return request;
    }
    t->request = request;
    t->maxBodyBytes = options.maxBodyBytes;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, u.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // curl reads 0 as "no limit"; a zero or negative timeout here means "already out of time".
    long timeoutMs = std::max<long>(1, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Refuses an answer early when the server declares a length above the bound.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "GlitterGallop/1.0");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        request->fail("HTTP GET " + u + " failed: the transfer could not be started");
        return request;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl above
    // stay valid.
    transfers_.emplace(e, std::move(t));
    return request;
}

void HttpClient::poll() {
    if (!multi_ || transfers_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        // Removing the handle in complete() invalidates msg, so its fields are passed by value and
        // msg is not read again.
        if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
    }
}

void HttpClient::complete(void* easy, int result) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    // Must come before t goes out of scope, which frees the easy handle.
    curl_multi_remove_handle(multi_, easy);

    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    auto code = static_cast<CURLcode>(result);
    WebRequest& r = *t->request;
    if (code == CURLE_OK) {
        // Any complete HTTP answer ends here, error statuses included: a 404 gives finish(404).
        r.finish(status);
    } else if (t->overBound || code == CURLE_FILESIZE_EXCEEDED) {
        // A refusal in write() arrives as a general write error, so overBound is what tells it
        // from other failures.
        r.fail("HTTP GET " + r.url() + " failed: the answer is larger than the bound of " +
                   std::to_string(t->maxBodyBytes) + " bytes",
               status);
    } else {
        // The error buffer has the detail (host, port, time); the code's text is the fallback.
        std::string why = t->errorBuffer[0] != '\0' ? t->errorBuffer : curl_easy_strerror(code);
        r.fail("HTTP GET " + r.url() + " failed: " + why, status);
    }
}

bool HttpClient::waitAll(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        poll();
        if (transfers_.empty()) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Sleeps at most 100 ms at a time: an idle wait of 250 ms takes slices of about 100, 100
        // and 50. A timeout of zero still polls once.
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 100)),
                        nullptr);
    }
}

}  // namespace gg

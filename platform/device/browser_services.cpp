/*
 * Carries web requests, link opening and vibration from C++ into the page through small JavaScript
 * functions. Each request gets an integer id here, and the page keeps its outcome under that id.
 * JavaScript does not call back into C++: poll() reads the page's state, copies the status with
 * the body or error text across, ends the WebRequest and then drops the page's record. A request's
 * id must therefore stay known to the page for as long as running_ holds it.
 */
#include "platform/device/browser_services.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/log.h"

// clang-format off
// Each request keeps its outcome in the page until the client takes it: state 0 running, 1 answered,
// 2 failed (a network error, with a text).
EM_JS(void, gg_fetch_start, (int id, const char* url, int timeoutMs, double maxBytes), {
    const requests = Module.ggRequests || (Module.ggRequests = {});
    const r = { state: 0, status: 0, body: null, error: "" };
    requests[id] = r;
    const address = UTF8ToString(url);
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    const fail = (why) => { clearTimeout(timer); if (r.state === 0) { r.state = 2; r.error = why; } };
    fetch(address, { signal: abort.signal, redirect: "follow", credentials: "omit" }).then(async (response) => {
        r.status = response.status;
        if (!/^https?:/i.test(response.url || address)) { abort.abort(); fail("redirected off http(s)"); return; }
        const reader = response.body.getReader();
        const parts = [];
        let size = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            size += value.length;
            // The check comes before the chunk is kept. With maxBytes 10, chunks of 6 and 4 bytes
            // pass, and one more byte makes 11 and fails the request.
            if (size > maxBytes) { abort.abort(); fail("the answer is over " + maxBytes + " bytes"); return; }
            parts.push(value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const p of parts) { body.set(p, at); at += p.length; }
        clearTimeout(timer);
        r.body = body;
        r.state = 1;
    }).catch((e) => fail(abort.signal.aborted ? "timed out after " + timeoutMs + " ms" : String(e && e.message || e)));
});
EM_JS(int, gg_fetch_state, (int id), { return Module.ggRequests[id].state; });
EM_JS(int, gg_fetch_status, (int id), { return Module.ggRequests[id].status; });
EM_JS(int, gg_fetch_size, (int id), { const b = Module.ggRequests[id].body; return b ? b.length : 0; });
EM_JS(void, gg_fetch_copy, (int id, unsigned char* to), { HEAPU8.set(Module.ggRequests[id].body, to); });
// The text is copied into memory from _malloc, which the caller must release with free. The extra
// byte is for the closing NUL, which lengthBytesUTF8 does not count: "ab" takes 3 bytes.
EM_JS(char*, gg_fetch_error, (int id), {
    const text = Module.ggRequests[id].error;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, gg_fetch_forget, (int id), { delete Module.ggRequests[id]; });
EM_JS(void, gg_open_link, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, gg_vibrate, (double ms), { if (navigator.vibrate) navigator.vibrate(ms); });
// clang-format on

namespace gg {

// Callers may still hold these requests, so each one is failed here rather than left running with
// nobody to poll it.
FetchWebClient::~FetchWebClient() {
    for (auto& [id, request] : running_) {
        request->fail("the request for " + request->url() + " was dropped unfinished");
        gg_fetch_forget(id);
    }
}

std::shared_ptr<WebRequest> FetchWebClient::get(std::string url, HttpOptions options) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    // A refused request goes back without an id and without an entry in running_, so poll() never
    // sees it.
    if (refuseUnlessHttp(*request)) return request;
    const int id = nextId_++;
    gg_fetch_start(id, request->url().c_str(), static_cast<int>(options.timeout.count()),
                   static_cast<double>(options.maxBodyBytes));
    running_[id] = request;
    return request;
}

void FetchWebClient::poll() {
    for (auto it = running_.begin(); it != running_.end();) {
        const int id = it->first;
        WebRequest& request = *it->second;
        const int state = gg_fetch_state(id);
        if (state == 0) {
            ++it;
            continue;
        }
        if (state == 1) {
            // The buffer gets its full size first, because the page writes straight into this
            // memory. An empty body skips the copy.
            std::vector<unsigned char> body(static_cast<size_t>(gg_fetch_size(id)));
            if (!body.empty()) gg_fetch_copy(id, body.data());
            request.appendBytes(body.data(), body.size());
            request.finish(gg_fetch_status(id));
        } else {
            char* why = gg_fetch_error(id);
            // The message takes its own copy of the text before the memory is released. The status
            // can be set even on failure, for instance when the headers came but the body grew
            // past the bound.
            request.fail("GET " + request.url() + ": " + why, gg_fetch_status(id));
            std::free(why);
        }
        gg_fetch_forget(id);
        // erase() returns the next entry, so the loop goes on without touching the removed one.
        it = running_.erase(it);
    }
}

void BrowserLinkOpener::open(std::string_view url) {
    const std::string text(url);
    if (!isOpenableInPage(url)) {
        Log::error("link not opened: only http(s) and mailto links open from the page, not \"" + text + "\"");
        return;
    }
    Log::info("Opening link " + text);
    gg_open_link(text.c_str());
}

void BrowserVibrator::play(std::int64_t durationMs, int amplitude) {
    // An amplitude of 0 or less sends a duration of 0, which cancels a running vibration instead
    // of starting one.
    gg_vibrate(amplitude > 0 ? static_cast<double>(durationMs) : 0.0);
}

void BrowserVibrator::stop() {
    gg_vibrate(0);
}

}  // namespace gg

#endif  // __EMSCRIPTEN__

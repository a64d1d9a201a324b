/*
 * Replays prepared web answers without any network. The answer and failWith methods store one
 * script per URL, get queues a request, and poll settles the whole queue by looking each URL up.
 * Because the lookup waits until poll, a script added after get but before that poll still counts.
 * Scripts are not used up, so repeated requests for one URL get the same answer.
 */
#include "platform/device/scripted_web_client.h"

#include <utility>

namespace gg {

void ScriptedWebClient::answer(std::string url, long status, std::vector<unsigned char> body) {
    scripts_[std::move(url)] = Script{status, std::move(body), {}, false};
}

void ScriptedWebClient::answer(std::string url, long status, std::string_view body) {
    answer(std::move(url), status, std::vector<unsigned char>(body.begin(), body.end()));
}

void ScriptedWebClient::failWith(std::string url, std::string errorText) {
    scripts_[std::move(url)] = Script{0, {}, std::move(errorText), true};
}

std::shared_ptr<WebRequest> ScriptedWebClient::get(std::string url, HttpOptions options) {
    // Logged before the scheme check, so a refused address is listed too; the copy must precede
    // the move below.
    requested_.push_back(url);
    auto request = std::make_shared<WebRequest>(std::move(url));
    if (refuseUnlessHttp(*request)) return request;
    pending_.emplace_back(request, options);
    return request;
}

void ScriptedWebClient::poll() {
    // Emptying the queue first means that each request is settled once.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& [request, options] : due) {
        auto it = scripts_.find(request->url());
        if (it == scripts_.end()) {
            request->fail("HTTP GET " + request->url() + " failed: no scripted answer for this address");
        } else if (it->second.fails) {
            request->fail(it->second.errorText);
        } else if (it->second.body.size() > options.maxBodyBytes) {
            request->fail("HTTP GET " + request->url() + " failed: the answer is larger than the bound of " +
                              std::to_string(options.maxBodyBytes) + " bytes",
                          it->second.status);
        } else {
            request->appendBytes(it->second.body.data(), it->second.body.size());
            request->finish(it->second.status);
        }
    }
}

}  // namespace gg

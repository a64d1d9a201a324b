/*
 * Decides by its first characters whether an address may be fetched, and fails the request on the
 * spot if not. A client that gets true from refuseUnlessHttp must not queue that request, as it is
 * already done.
 */
#include "platform/device/web_client.h"

#include <cctype>

namespace gg {

namespace {
// Only the text is lowered, so the prefix must be lower-case already.
bool startsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != lowerPrefix[i]) return false;
    return true;
}
}  // namespace

bool isHttpUrl(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

bool refuseUnlessHttp(WebRequest& request) {
    if (isHttpUrl(request.url())) return false;
    request.fail("HTTP GET refused for \"" + request.url() + "\": only http and https addresses are fetched");
    return true;
}

}  // namespace gg

// What the browser build tells its page: the first frame is on screen, the run failed (and why), the
// run ended. The page's script shows its loading bar, error screen and the test's checks from these.
#pragma once
#include <string>

namespace gg {

// Calls the page's Module.onGameEvent(kind, detail) when it has one; nothing outside a browser.
void webPageEvent(const std::string& kind, const std::string& detail);

}  // namespace gg

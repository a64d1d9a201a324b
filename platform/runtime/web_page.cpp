/*
 * Passes both strings as C pointers into inline JavaScript, which decodes them for the page's
 * handler; a build without Emscripten discards them.
 */
#include "platform/runtime/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gg {

void webPageEvent(const std::string& kind, const std::string& detail) {
#ifdef __EMSCRIPTEN__
    // clang-format off
    EM_ASM({
        if (Module.onGameEvent) Module.onGameEvent(UTF8ToString($0), UTF8ToString($1));
    }, kind.c_str(), detail.c_str());
    // clang-format on
#else
    (void)kind;
    (void)detail;
#endif
}

}  // namespace gg

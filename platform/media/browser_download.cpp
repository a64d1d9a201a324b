#include "platform/media/browser_download.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, gg_offer_download, (const char* path), {
    const file = UTF8ToString(path);
    const bytes = FS.readFile(file);
    const name = file.substring(file.lastIndexOf("/") + 1);
    const url = URL.createObjectURL(new Blob([bytes], { type: name.endsWith(".png") ? "image/png" : "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    // The download is the player's copy; the page's storage keeps none, or it would fill up.
    try { FS.unlink(file); } catch (e) {}
    if (Module.onDownloadOffered) Module.onDownloadOffered(name, bytes.length);
});
// clang-format on
#endif

namespace gg {

void offerAsDownload(const std::string& path) {
#ifdef __EMSCRIPTEN__
    gg_offer_download(path.c_str());
#else
    (void)path;
#endif
}

}  // namespace gg

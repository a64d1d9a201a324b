#include "game/capture/load_from_git.h"

#include <cstdio>

#include "game/capture/data_folder_names.h"
#include "game/capture/plain_file_name.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device_services.h"
#include "platform/device/web_request.h"
#include "platform/runtime/engine.h"
#include "platform/store/file_system.h"

namespace gg {

GG_REGISTER(LoadFromGit, Behaviour, "LoadFromGit") {
    t.field("url", &LoadFromGit::url).routine("IELoadFromGit", &LoadFromGit::IELoadFromGit);
}

void LoadFromGit::beforeFirstFrame() {
    startRoutine("IELoadFromGit");
}

std::string LoadFromGit::FileNameOf(const std::string& address) {
    const size_t slash = address.rfind('/');
    // "a/b/cat.png" gives "cat.png"; "a/b/" gives an empty name, which RequirePlainFileName
    // rejects.
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

std::string LoadFromGit::LogText(const std::string& body) {
    std::string out;
    out.reserve(body.size());
    for (unsigned char c : body) {
        // The unsigned loop variable keeps bytes from 0x80 up out of the control range, so UTF-8
        // text passes unchanged.
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) {
            // Four characters and the closing NUL: byte 0x1b becomes \x1b.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

Routine LoadFromGit::IELoadFromGit() {
    const std::string fileName = FileNameOf(url);
    RequirePlainFileName(fileName, "LoadFromGit on '" + object().path() + "' (address '" + url + "')");
    const std::shared_ptr<WebRequest> request = DeviceServices::of(world()).web().get(url);
    co_await untilDone(request);
    if (request->networkError()) {
        Log::info(request->errorText());
        co_return;
    }
    tex = std::make_shared<Texture>();
    // Not an image, or one too large to decode: the texture stays empty, the bytes are still saved.
    std::string problem;
    if (!tex->loadImage(request->bytes(), &problem, kMaxPixels))
        Log::warning("LoadFromGit on '" + object().path() +
                     "': the answer is no picture to show: " + problem);
    Log::info(LogText(request->text()));
    // Downloads keep to a folder of their own: an address ending in the store's name (or any file the
    // game keeps) cannot reach that file. Each run replaces its own earlier download.
    const std::string folder = DownloadsFolder(dataFolders().persistentDataPath());
    files::createFolder(folder);
    files::writeAllBytes(folder + "/" + fileName, request->bytes());
}

}  // namespace gg

/*
 * Reads and parses resource files on first request and answers later ones from two maps;
 * controllers get their clips through the same clip map.
 */
#include "platform/anim/controller_library.h"

#include "platform/anim/controller_loader.h"

namespace gg {

std::shared_ptr<const ControllerData> ControllerLibrary::controller(std::string_view path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    std::optional<std::string> text = assets_.readText(path);
    if (!text) return nullptr;
    std::string key(path);
    // If this throws, the controller is not stored, but clips it had already resolved stay in
    // clips_. A missing clip comes back null, which the parser reports.
    auto data = parseController(key, *text, [this](const std::string& clipPath) { return clip(clipPath); });
    controllers_.emplace(std::move(key), data);
    return data;
}

std::shared_ptr<const ClipData> ControllerLibrary::clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::optional<std::string> text = assets_.readText(path);
    if (!text) return nullptr;
    std::string key(path);
    auto data = parseClip(key, *text);
    clips_.emplace(std::move(key), data);
    return data;
}

void ControllerLibrary::clear() {
    controllers_.clear();
    clips_.clear();
}

}  // namespace gg

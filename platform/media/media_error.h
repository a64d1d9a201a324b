// The media module's error: an unusable size, a pixel or rectangle outside a texture, or audio bytes
// that do not decode. The message starts with what it concerns (the clip's name, "Texture", ...).
#pragma once
#include <stdexcept>
#include <string>

namespace gg {

class MediaError : public std::runtime_error {
public:
    explicit MediaError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace gg

/*
 * Picks a size bound from a file's extension and throws when a given size exceeds it; it works on
 * the numbers passed in and opens nothing.
 */
#include "platform/core/asset_limits.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace gg {

std::uintmax_t MaxAssetBytes(std::string_view extension) {
    std::string e(extension);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    if (e == ".png" || e == ".jpg" || e == ".jpeg") return kMaxImageAssetBytes;
    if (e == ".wav" || e == ".ogg") return kMaxSoundAssetBytes;
    return kMaxTextAssetBytes;
}

void RequireAssetSize(std::string_view file, std::string_view extension, std::uintmax_t size) {
    const std::uintmax_t max = MaxAssetBytes(extension);
    // A size equal to the bound passes: 16777216 bytes of .xml are accepted, 16777217 throw.
    if (size <= max) return;
    throw std::length_error("'" + std::string(file) + "' is " + std::to_string(size) +
                            " bytes, more than the " + std::to_string(max) + " a " + std::string(extension) +
                            " file may have; it was not read");
}

}  // namespace gg

// Where the World reads its assets from; the resource store implements it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // A text asset (.xml, .json, .txt, searched in that order) by path without extension; none when missing.
    virtual std::optional<std::string> readText(std::string_view path) = 0;
    // The bytes of an asset with one of the given extensions (".png", ".wav", ...); none when missing.
    virtual std::optional<std::vector<unsigned char>> readBytes(
        std::string_view path, const std::vector<std::string>& extensions) = 0;
};

}  // namespace gg

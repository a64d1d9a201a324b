// The resource store: assets named by a "/"-separated path without extension ("Xml/String",
// "LevelPrefabs/Level1"), looked up across an ordered list of root folders. The first root holding
// the asset wins, so extra roots (tests, mods) override the installed assets folder, which comes last.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_source.h"

namespace gg {

// An asset path that would leave its root: absolute, with a ".." step or a "\", or reaching through a
// symbolic link to outside the root. The message names the path.
class ResourcePathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourceStore {
public:
    // Text assets, in the order they are tried.
    static constexpr std::string_view textExtensions[] = {".xml", ".json", ".txt"};

    // Roots are searched in the order given; a root that does not exist holds nothing.
    explicit ResourceStore(std::vector<std::filesystem::path> roots);

    // The first root's file for `path` + an extension, trying extensions in the order given within each
    // root before moving on to the next root. None when no root holds it.
    std::optional<std::filesystem::path> locate(std::string_view path,
                                                std::span<const std::string_view> extensions) const;
    std::optional<std::string> readText(std::string_view path) const;
    std::optional<std::vector<unsigned char>> readBytes(std::string_view path,
                                                        std::span<const std::string_view> extensions) const;

    // The asset file opened to be read in parts (each read opens the file again, so it holds no
    // descriptor); its size is checked against its kind's bound now. None when no root holds it.
    std::shared_ptr<const AssetFile> openBytes(std::string_view path,
                                               std::span<const std::string_view> extensions) const;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The installed "assets" folder: $GG_ASSETS when set, else the first "assets" folder found beside
    // the running program or in one of its parent folders, so the game runs from any working folder.
    // When there is none, the "assets" path beside the program (which then holds nothing).
    static std::filesystem::path installedAssetsRoot();

private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace gg

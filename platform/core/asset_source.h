// Where the World reads its assets from; the resource store implements it.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gg {

// An asset opened to be read in parts (a sound's header when it loads, its samples when first
// played). It stands on its own: it may outlive the source that opened it.
class AssetFile {
public:
    virtual ~AssetFile() = default;
    virtual std::size_t size() const = 0;
    // The `count` bytes from `offset`; throws std::runtime_error naming the asset when they cannot all
    // be read (the range passes the end, the file went or shrank).
    virtual std::vector<unsigned char> read(std::size_t offset, std::size_t count) const = 0;
};

// An asset file whose bytes are all in memory.
class MemoryAssetFile : public AssetFile {
public:
    explicit MemoryAssetFile(std::vector<unsigned char> bytes, std::string name = "asset")
        : bytes_(std::move(bytes)), name_(std::move(name)) {}
    std::size_t size() const override { return bytes_.size(); }
    std::vector<unsigned char> read(std::size_t offset, std::size_t count) const override {
        if (offset > bytes_.size() || count > bytes_.size() - offset) {
            throw std::runtime_error(name_ + ": bytes " + std::to_string(offset) + ".." +
                                     std::to_string(offset + count) + " pass its end at " +
                                     std::to_string(bytes_.size()));
        }
        const auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
        return std::vector<unsigned char>(from, from + static_cast<std::ptrdiff_t>(count));
    }

private:
    std::vector<unsigned char> bytes_;
    std::string name_;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // A text asset (.xml, .json, .txt, searched in that order) by path without extension; none when missing.
    virtual std::optional<std::string> readText(std::string_view path) = 0;
    // The bytes of an asset with one of the given extensions (".png", ".wav", ...); none when missing.
    virtual std::optional<std::vector<unsigned char>> readBytes(
        std::string_view path, const std::vector<std::string>& extensions) = 0;
    // The same asset opened to be read in parts; none when missing. By default it is read whole now
    // and kept in memory; a source of files reads the parts from the file when they are asked for.
    virtual std::shared_ptr<const AssetFile> openBytes(std::string_view path,
                                                       const std::vector<std::string>& extensions) {
        auto bytes = readBytes(path, extensions);
        if (!bytes) return nullptr;
        return std::make_shared<MemoryAssetFile>(std::move(*bytes), std::string(path));
    }
};

}  // namespace gg

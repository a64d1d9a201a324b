/*
 * Turns asset names into files under a list of root folders and reads them whole or in parts.
 * Lookup first refuses names that could climb out of a root, then tries each root and extension,
 * and finally resolves links to confirm the file found lies within its root. Each reader starts
 * from that lookup and applies the size limit for the file's extension before loading any content.
 */
#include "platform/store/resource_store.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/core/asset_limits.h"
#include "platform/store/file_system.h"

namespace gg {

namespace fs = std::filesystem;

namespace {

// Control bytes are shown escaped, so that a NUL cannot cut the message short.
std::string shown(std::string_view path) {
    std::string out;
    for (char c : path) {
        // The cast matters where char is signed: bytes of 0x80 and above would be negative and
        // UTF-8 text would be escaped. A newline, 0x0a, becomes \x0a.
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        } else {
            constexpr char hex[] = "0123456789abcdef";
            out += {'\\', 'x', hex[(c >> 4) & 0xf], hex[c & 0xf]};
        }
    }
    return out;
}

[[noreturn]] void refuse(std::string_view path, std::string_view reason) {
    throw ResourcePathError("asset path '" + shown(path) + "' leaves its root: " + std::string(reason));
}

// Asset paths are plain relative "/" paths; anything that could climb out is refused before the disk is
// touched.
void checkShape(std::string_view path, std::string_view name) {
    if (name.empty()) refuse(path, "it is empty");
    if (name.front() == '/') refuse(path, "it is absolute");
    if (name.find('\\') != std::string_view::npos) refuse(path, "it contains a backslash");
    if (name.find('\0') != std::string_view::npos) refuse(path, "it contains a NUL byte");
    size_t start = 0;
    // Whole steps are compared, so "a/../b" is refused at its second step while "a..b" passes. The
    // last step sets start to size + 1, which ends the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") refuse(path, "it has a \"..\" step");
        start = end + 1;
    }
}

bool isInside(const fs::path& file, const fs::path& root) {
    // Compares whole path components, not characters, so "/data/assets2/x" is not inside
    // "/data/assets". The file is inside when every component of the root was matched.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

}  // namespace

ResourceStore::ResourceStore(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::optional<fs::path> ResourceStore::locate(std::string_view path,
                                              std::span<const std::string_view> extensions) const {
    // The bare path is checked by itself because an empty one would no longer look empty with
    // ".xml" added.
    checkShape(path, path);
    // The joined name is checked too, since joining can form a new step: "a/." with the extension
    // "." gives "a/..".
    for (std::string_view ext : extensions) checkShape(path, std::string(path) + std::string(ext));
    for (const fs::path& root : roots_) {
        for (std::string_view ext : extensions) {
            fs::path candidate = root / (std::string(path) + std::string(ext));
            std::error_code ec;
            // A missing root or file, or one that cannot be examined, simply moves the search on.
            if (!fs::is_regular_file(candidate, ec)) continue;
            // The root itself may be a link (the build folder links the source assets), so compare the
            // resolved file with the resolved root.
            const fs::path real = fs::canonical(candidate, ec);
            // The root is resolved only if the file was, as a second successful call would clear
            // the first error. Either failure counts as outside.
            const fs::path realRoot = ec ? fs::path() : fs::canonical(root, ec);
            if (ec || !isInside(real, realRoot))
                refuse(path, "a symbolic link points outside " + root.string());
            // The unresolved path is returned, so its extension is the one asked for even when a
            // link's target is named differently.
            return candidate;
        }
    }
    return std::nullopt;
}

namespace {
// The size is checked before the read, so a huge file costs a stat, not its size in memory.
void requireReadableSize(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec) RequireAssetSize(file.string(), file.extension().string(), size);
}
}  // namespace

std::optional<std::string> ResourceStore::readText(std::string_view path) const {
    auto file = locate(path, textExtensions);
    if (!file) return std::nullopt;
    requireReadableSize(*file);
    return files::readAllText(*file);
}

std::optional<std::vector<unsigned char>> ResourceStore::readBytes(
    std::string_view path, std::span<const std::string_view> extensions) const {
    auto file = locate(path, extensions);
    if (!file) return std::nullopt;
    requireReadableSize(*file);
    return files::readAllBytes(*file);
}

namespace {
class StoreFile : public AssetFile {
public:
    StoreFile(fs::path file, std::size_t size) : file_(std::move(file)), size_(size) {}
    std::size_t size() const override { return size_; }
    std::vector<unsigned char> read(std::size_t offset, std::size_t count) const override {
        // Written as a subtraction because offset + count could wrap around; the first test keeps
        // size_ - offset from going below zero. With size 100, offset 90 and count 20, 20 > 10
        // throws, while offset 100 with count 0 is accepted.
        if (offset > size_ || count > size_ - offset) {
            throw FileError("cannot read '" + file_.string() + "': bytes " + std::to_string(offset) + ".." +
                            std::to_string(offset + count) + " pass its end at " + std::to_string(size_));
        }
        return files::readPart(file_, offset, count);
    }

private:
    fs::path file_;
    std::size_t size_;
};
}  // namespace

std::shared_ptr<const AssetFile> ResourceStore::openBytes(
    std::string_view path, std::span<const std::string_view> extensions) const {
    auto file = locate(path, extensions);
    if (!file) return nullptr;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*file, ec);
    // The size bounds every later partial read, so failing to get it is an error here.
    if (ec) throw FileError("cannot read '" + file->string() + "': " + ec.message());
    RequireAssetSize(file->string(), file->extension().string(), size);
    return std::make_shared<StoreFile>(*file, static_cast<std::size_t>(size));
}

fs::path ResourceStore::installedAssetsRoot() {
    // An empty variable counts as unset. A set one is returned without checking that the folder
    // exists.
    if (const char* env = std::getenv("GG_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path start = ec ? fs::current_path(ec) : program.parent_path();
    // From "/opt/game/bin" this tries "/opt/game/bin/assets", "/opt/game/assets", "/opt/assets"
    // and "/assets".
    for (fs::path folder = start;; folder = folder.parent_path()) {
        const fs::path candidate = folder / "assets";
        if (fs::is_directory(candidate, ec)) return candidate;
        // The file system root is its own parent, so without this test the climb would never end.
        if (folder == folder.parent_path() || folder.empty()) break;
    }
    return start / "assets";
}

}  // namespace gg

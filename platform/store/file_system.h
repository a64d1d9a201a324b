// File helpers for game code: existence tests, folders, listing by pattern, whole-file reads, and
// writes that replace a file atomically. Every path may use "/" or "\" as its separator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

// A file operation that failed; the message names the file and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace files {

// Turns "\" into "/", folds repeated separators and "." / ".." steps, and drops a trailing separator.
std::filesystem::path normalise(const std::filesystem::path& path);

// True for a file or a folder.
bool exists(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);

// Creates the folder and its missing parents; an existing folder is fine, an existing file is an error.
void createFolder(const std::filesystem::path& path);

// The files (not folders) of `folder` whose names match `pattern` ("*", "*.png", "shot_??.jpg"),
// and with `recursive` those of its subfolders, in the order the file system gives them.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                             std::string_view pattern = "*", bool recursive = false);

std::vector<unsigned char> readAllBytes(const std::filesystem::path& path);
std::string readAllText(const std::filesystem::path& path);
// The `count` bytes from `offset`; a FileError when the file holds fewer.
std::vector<unsigned char> readPart(const std::filesystem::path& path, std::uintmax_t offset,
                                    std::size_t count);

// Replace the file atomically: readers see the old content or the new one, never a mix, and a failed
// write leaves the old file and no temporary file behind. The folder must exist.
void writeAllBytes(const std::filesystem::path& path, std::span<const unsigned char> bytes);
void writeAllText(const std::filesystem::path& path, std::string_view text);

// Deletes a file; a missing one is ignored.
void deleteFile(const std::filesystem::path& path);

}  // namespace files
}  // namespace gg

// The largest file of each kind that the game reads. Assets are read into memory before they are
// parsed or decoded (a sound's samples may be read later, in one part), so the size is checked first, from
// the file system, and a file past its kind's bound is refused with an error naming it, before a byte is
// read. The bounds sit far above anything the game ships (its largest sound is under 1 MB, its largest level
// under 1 MB).
#pragma once
#include <cstdint>
#include <string_view>

namespace gg {

inline constexpr std::uintmax_t kMaxTextAssetBytes = std::uintmax_t{16} << 20;   // .xml, .json, .txt
inline constexpr std::uintmax_t kMaxImageAssetBytes = std::uintmax_t{64} << 20;  // .png, .jpg, .jpeg
inline constexpr std::uintmax_t kMaxSoundAssetBytes = std::uintmax_t{64} << 20;  // .wav, .ogg

// The bound for a file of this extension (with its dot, any case); the text bound for any other.
std::uintmax_t MaxAssetBytes(std::string_view extension);

// Throws std::length_error naming `file` and both sizes when `size` is past the bound of its kind.
void RequireAssetSize(std::string_view file, std::string_view extension, std::uintmax_t size);

}  // namespace gg

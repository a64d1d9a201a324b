// Writing a capture or a download as a new file: the bytes go to a temporary beside it and are then
// linked into place, which fails on an existing name where a rename would replace it. So a capture
// never replaces a file, and a reader never sees half of one.
#pragma once
#include <span>
#include <string>

namespace gg {

// Writes `bytes` as the new file `path`. Throws CaptureError naming the file when one of that name
// exists (it is kept as it was) or when the bytes cannot be written whole (nothing is left behind).
void WriteNewFile(const std::string& path, std::span<const unsigned char> bytes);

}  // namespace gg

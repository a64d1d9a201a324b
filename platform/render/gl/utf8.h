// UTF-8 to code points for text drawing. Malformed bytes decode to U+FFFD one byte at a time, so a bad
// string still draws everything around the damage.
#pragma once
#include <string>
#include <string_view>

namespace gg {

std::u32string decodeUtf8(std::string_view text);

}  // namespace gg

// URL encoding of text for query strings and mail links: UTF-8 bytes, spaces as "+", everything
// outside the unreserved set as an upper-case %XX escape.
#pragma once
#include <string>
#include <string_view>

namespace gg {

// Keeps A-Z, a-z, 0-9 and the unreserved marks "-", ".", "_", "~"; writes a space as "+" and every
// other byte (a typed "+", reserved marks, each byte of a multi-byte character) as %XX.
std::string urlEncode(std::string_view utf8);

}  // namespace gg

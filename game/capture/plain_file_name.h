// The check for file names that come from outside the program (a capture's name, the last part of a
// remote address): they are joined to a folder, so they must name a file directly in it.
#pragma once
#include <string_view>

#include "game/framework/game_namespace.h"

namespace gallop {

// Throws CaptureError, naming `where` and the name, unless `name` is a plain file name: not empty, not
// "." or "..", and without "/", "\" (the file layer takes both as separators) or a NUL byte.
void RequirePlainFileName(std::string_view name, std::string_view where);

}  // namespace gallop

/*
 * Tests a name against a chain of conditions and throws with the first that applies, so a name
 * with several problems is reported for one.
 */
#include "game/capture/plain_file_name.h"

#include <string>

#include "game/capture/capture_error.h"
#include "game/framework/game_namespace.h"

namespace gallop {

void RequirePlainFileName(std::string_view name, std::string_view where) {
    // The dot names are compared whole: ".." is refused because joined to a folder it means the
    // parent, while "a..b" passes.
    const char* problem = name.empty()                             ? "is empty"
                          : name == "." || name == ".."            ? "is a folder reference"
                          : name.find_first_of("/\\") != name.npos ? "contains a path separator"
                          : name.find('\0') != name.npos           ? "contains a NUL byte"
                                                                   : nullptr;
    if (problem)
        throw CaptureError(std::string(where) + ": the file name '" + std::string(name) + "' " + problem +
                           "; it must name a file directly in its folder");
}

}  // namespace gallop

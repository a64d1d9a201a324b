/*
 * Defines the shared string table and the reset that empties it.
 */
#include "game/framework/string_class.h"

namespace gg {

std::map<int32_t, std::string> StringClass::stringDict;

void StringClass::ResetStatics() {
    stringDict.clear();
}

}  // namespace gg

// Where the text of an XML document comes from when XmlExtend loads it.
#pragma once
#include <cstdint>

#include "game/framework/game_namespace.h"

namespace gallop {

enum class XmlPathType : int32_t {
    Content = 0,    // the path argument is the XML text itself
    Local = 1,      // a file name without extension in the persistent data folder
    Resources = 2,  // a text resource under "Xml/" in the resource store
};

}  // namespace gallop

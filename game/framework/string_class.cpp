#include "game/framework/string_class.h"

namespace gg {}  // namespace gg

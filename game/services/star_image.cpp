#include "game/services/star_image.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(StarImage, UiImage, "StarImage") {}

}  // namespace gallop

/*
 * Registers the star under UiImage, adding no fields of its own.
 */
#include "game/services/star_image.h"

#include "platform/core/type_registry.h"

namespace gg {

GG_REGISTER(StarImage, UiImage, "StarImage") {}

}  // namespace gg

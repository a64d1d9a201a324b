/*
 * Refuses a null or destroyed image, then clears the picture before assigning it, so the same
 * sprite still registers as a change.
 */
#include "game/framework/sprite_extend.h"

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"

namespace gallop {

void SpriteExtend::SetSprite(UiImage* image, std::shared_ptr<const Sprite> sprite) {
    if (!image || image->isDestroyed()) throw KitError("SetSprite: the image element is missing");
    image->setSprite(nullptr);
    image->setSprite(std::move(sprite));
}

}  // namespace gallop

// SpriteExtend: setting an image element's picture so that it is drawn again even when it is the
// same picture (first none, then the picture).
#pragma once
#include <memory>

#include "game/framework/game_namespace.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_image.h"

namespace gallop {

class SpriteExtend {
public:
    // Throws KitError for a missing image element.
    static void SetSprite(UiImage* image, std::shared_ptr<const Sprite> sprite);
};

}  // namespace gallop

/*
 * Turns the picture currently shown into a texture, a scale and a preferred size for the UI
 * layout. Texture and size go through overrideSprite(), so a replacement picture changes both at
 * once, while the scale is read from m_Sprite alone. Without a picture the graphic still draws, as
 * a plain white rectangle.
 */
#include "game/capture/base_image.h"

#include "game/framework/game_namespace.h"
#include "game/framework/set_property_utility_ext.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"

namespace gallop {

GG_REGISTER(BaseImage, UiGraphic, "BaseImage") {
    t.field("m_Sprite", &BaseImage::m_Sprite).field("m_OverrideSprite", &BaseImage::m_OverrideSprite);
}

void BaseImage::setSprite(const std::shared_ptr<const Sprite>& value) {
    if (SetPropertyUtilityExt::SetClass(m_Sprite, value)) markAllDirty();
}

void BaseImage::setOverrideSprite(const std::shared_ptr<const Sprite>& value) {
    if (SetPropertyUtilityExt::SetClass(m_OverrideSprite, value)) markAllDirty();
}

std::shared_ptr<const Texture> BaseImage::mainTexture() const {
    const auto& shown = overrideSprite();
    return shown ? shown->texture() : Texture::white();
}

float BaseImage::pixelsPerUnit() const {
    const float spritePixelsPerUnit = m_Sprite ? m_Sprite->pixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
    const Canvas* c = canvas();
    const float referencePixelsPerUnit = c ? c->referencePixelsPerUnit : 100.0f;
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

UiLayoutValues BaseImage::layoutValues() const {
    UiLayoutValues v;  // minimum 0, flexible -1, priority 0
    if (const auto& shown = overrideSprite()) {
        // A 200 x 100 picture with m_Sprite at 200 pixels per unit and a canvas reference of 100
        // gives a scale of 2, so 100 x 50 is preferred.
        const vec2 preferred = shown->size() / pixelsPerUnit();
        v.preferredWidth = preferred.x;
        v.preferredHeight = preferred.y;
    }
    return v;
}

}  // namespace gallop

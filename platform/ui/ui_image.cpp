/*
 * Feeds a sprite's texture, coordinates and preferred size into the base graphic, with a white
 * full rectangle as the fallback.
 */
#include "platform/ui/ui_image.h"

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace gg {

void UiImage::setSprite(std::shared_ptr<const Sprite> s) {
    if (s == sprite) return;
    sprite = std::move(s);
    markAllDirty();
}

std::shared_ptr<const Texture> UiImage::mainTexture() const {
    return sprite ? sprite->texture() : Texture::white();
}

float UiImage::pixelsPerUnit() const {
    const float spritePpu = sprite ? sprite->pixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
    const Canvas* c = canvas();
    const float referencePpu = c ? c->referencePixelsPerUnit : 100.0f;
    return spritePpu / referencePpu;
}

UiLayoutValues UiImage::layoutValues() const {
    UiLayoutValues v;
    if (sprite) {
        // A sprite 200 pixels wide at 200 pixels per unit, on a canvas with a reference of 100,
        // has a ratio of 2 and a preferred width of 100.
        const vec2 s = sprite->size() / pixelsPerUnit();
        v.preferredWidth = s.x;
        v.preferredHeight = s.y;
    }
    return v;
}

void UiImage::buildMesh(UiMeshBuilder& builder) {
    builder.clear();
    addRectangle(builder, sprite ? sprite->outerUv() : SpriteRect{0, 0, 1, 1});
}

void UiImage::setNativeSize() {
    // Without a sprite the preferred size is 0, so the element shrinks to nothing.
    const UiLayoutValues v = layoutValues();
    UiRect& r = uiRect();
    r.setWidth(v.preferredWidth);
    r.setHeight(v.preferredHeight);
}

GG_REGISTER(UiImage, UiGraphic, "UiImage") {
    t.field("sprite", &UiImage::sprite);
}

}  // namespace gg

/*
 * Checks a texture rectangle once, at construction, so that the accessors can use it without
 * further tests. The rectangle stays in pixels, and texture coordinates are worked out on request
 * from the texture's size at that moment.
 */
#include "platform/media/sprite.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/media/media_error.h"

namespace gg {
namespace {
std::string rectText(const SpriteRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}
}  // namespace

Sprite::Sprite(std::shared_ptr<const Texture> texture, SpriteRect rect, vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    // Must come first, since the bounds test below reads the texture's size.
    if (!texture_) throw MediaError("Sprite: no texture");
    // Written so that NaN fails every test.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        rect.xMax() <= static_cast<float>(texture_->width()) &&
                        rect.yMax() <= static_cast<float>(texture_->height());
    if (!inside) {
        throw MediaError("Sprite: rectangle " + rectText(rect) + " is empty or outside the " +
                         std::to_string(texture_->width()) + "x" + std::to_string(texture_->height()) +
                         " texture");
    }
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        throw MediaError("Sprite: pixels per unit " + std::to_string(pixelsPerUnit) + " must be above 0");
    }
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) throw MediaError("Sprite: pivot is not a number");
}

Sprite Sprite::fromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit) {
    // The constructor's own null test would come too late, as the size is read here before it
    // runs.
    if (!texture) throw MediaError("Sprite: no texture");
    // Measured before the texture pointer is moved away. An empty texture gives a zero-sized
    // rectangle, which the constructor refuses.
    SpriteRect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite(std::move(texture), whole, {0.0f, 0.0f}, pixelsPerUnit);
}

// The result holds a corner and a size, not two corners: a 64 x 64 rectangle at (64, 32) in a
// 256x128 texture gives (0.25, 0.25, 0.25, 0.5).
SpriteRect Sprite::outerUv() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // The texture may have been resized to nothing since the sprite was built; an empty rectangle
    // avoids dividing by 0.
    if (w == 0 || h == 0) return {};
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace gg

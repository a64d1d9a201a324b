// Sprite: a picture cut from a texture, a rectangle in pixels with a pivot, as UI images and capture
// tools use it. Coordinates follow the texture's: (0, 0) is the bottom-left pixel corner.
#pragma once
#include <memory>

#include "platform/core/math.h"
#include "platform/media/texture.h"

namespace gg {

// An axis-aligned rectangle given by its lower-left corner and its size.
struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SpriteRect&) const = default;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
};

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // The rectangle must lie inside the texture and have a positive size; pivot is a fraction of the
    // rectangle, (0, 0) its bottom-left corner, (1, 1) its top-right one. Throws MediaError otherwise
    // (no texture, a rectangle outside, pixels per unit not above 0).
    Sprite(std::shared_ptr<const Texture> texture, SpriteRect rect, vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture with its pivot at the bottom-left corner.
    static Sprite fromTexture(std::shared_ptr<const Texture> texture,
                              float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const SpriteRect& rect() const { return rect_; }
    vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    vec2 size() const { return {rect_.width, rect_.height}; }
    vec2 sizeInUnits() const { return size() / pixelsPerUnit_; }
    vec2 pivotInPixels() const { return pivot_ * size(); }
    // The rectangle in texture coordinates (0..1 over the texture's current size).
    SpriteRect outerUv() const;

private:
    std::shared_ptr<const Texture> texture_;
    SpriteRect rect_;
    vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace gg

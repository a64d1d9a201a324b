// UiImage: a graphic that shows a picture (a sprite) tinted by its colour, or a plain rectangle of
// its colour when it has none. Its outline can be a signed-distance shape the UI shader cuts out
// (a rounded rectangle, a circle or a star) with a border band, a vertical gradient and a soft
// shadow or glow below it: buttons, cards, badges and panels all draw this way, crisp at every size.
#pragma once
#include <memory>

#include "platform/media/sprite.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace gg {

class UiImage : public UiGraphic {
public:
    std::shared_ptr<const Sprite> sprite;  // may be none

    UiShapeKind shape = UiShapeKind::None;  // None: the plain rectangle
    float cornerRadius = 0;                 // RoundedRect, in the element's units
    float innerRatio = 0.45f;               // Star: inner corners' distance over the tips'
    float borderWidth = 0;
    Color borderColor = Color::clear();
    // The top edge's colour is the element's colour this far towards white (above 0) or black
    // (below 0), blending down to the plain colour at the bottom edge.
    float gradient = 0;
    // A soft copy of the shape below the element: its fade width, colour and offset. Over a picture
    // it is the picture's silhouette. With a zero offset and a light colour it reads as a glow.
    float shadowSize = 0;
    Color shadowColor{0, 0, 0, 0.25f};
    vec2 shadowOffset{0.0f, -6.0f};

    // Marks a full redraw whenever the picture differs, so none and back draws it again.
    void setSprite(std::shared_ptr<const Sprite> s);
    std::shared_ptr<const Texture> mainTexture() const override;
    // The sprite's pixels per unit over the canvas's reference pixels per unit (100 for either
    // when missing).
    float pixelsPerUnit() const;
    // Preferred size: the sprite's size in pixels over pixelsPerUnit (0 without a sprite).
    UiLayoutValues layoutValues() const override;
    // The standard rectangle with the sprite's texture coordinates, or the shape and its shadow.
    void buildMesh(UiMeshBuilder& builder) override;
    // Sizes the rectangle to the preferred size.
    void setNativeSize();
    // Whether any of the shape's fields asks for more than the plain rectangle.
    bool styled() const;

protected:
    bool contentChanged() const override;
    void rememberContent() override;

private:
    struct Style {
        UiShapeKind shape;
        float cornerRadius, innerRatio, borderWidth;
        Color borderColor;
        float gradient, shadowSize;
        Color shadowColor;
        vec2 shadowOffset;
        bool operator==(const Style&) const = default;
    };
    Style style() const;
    void addShaped(UiMeshBuilder& builder, const UiLocalRect& r, vec2 offset, float grow, float softness,
                   const Color& bottom, const Color& top, bool withBorder) const;

    std::shared_ptr<const Sprite> builtSprite_;
    Style builtStyle_{};
};

}  // namespace gg

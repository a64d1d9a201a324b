// UiImage: a graphic that shows a picture (a sprite) tinted by its colour, or a plain rectangle of
// its colour when it has none.
#pragma once
#include <memory>

#include "platform/media/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace gg {

class UiImage : public UiGraphic {
public:
    std::shared_ptr<const Sprite> sprite;  // may be none

    // Marks a full redraw whenever the picture differs, so none and back draws it again.
    void setSprite(std::shared_ptr<const Sprite> s);
    std::shared_ptr<const Texture> mainTexture() const override;
    // The sprite's pixels per unit over the canvas's reference pixels per unit (100 for either
    // when missing).
    float pixelsPerUnit() const;
    // Preferred size: the sprite's size in pixels over pixelsPerUnit (0 without a sprite).
    UiLayoutValues layoutValues() const override;
    // The standard rectangle with the sprite's texture coordinates.
    void buildMesh(UiMeshBuilder& builder) override;
    // Sizes the rectangle to the preferred size.
    void setNativeSize();

protected:
    bool contentChanged() const override { return builtSprite_ != sprite; }
    void rememberContent() override { builtSprite_ = sprite; }

private:
    std::shared_ptr<const Sprite> builtSprite_;
};

}  // namespace gg

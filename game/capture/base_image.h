// BaseImage: a UI graphic with a picture and a temporary replacement picture, which shows instead while
// it is set. Its setters mark a full redraw only when the value really changes. It draws the standard
// rectangle and takes hits over all of it; CircleImage builds on it.
#pragma once
#include <memory>

#include "game/framework/game_namespace.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace gallop {

class BaseImage : public UiGraphic {
public:
    std::shared_ptr<const Sprite> m_Sprite;
    std::shared_ptr<const Sprite> m_OverrideSprite;

    const std::shared_ptr<const Sprite>& sprite() const { return m_Sprite; }
    void setSprite(const std::shared_ptr<const Sprite>& value);
    // m_OverrideSprite when set, else m_Sprite.
    const std::shared_ptr<const Sprite>& overrideSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }
    void setOverrideSprite(const std::shared_ptr<const Sprite>& value);

    // overrideSprite's texture, or the plain white one.
    std::shared_ptr<const Texture> mainTexture() const override;
    // m_Sprite's pixels per unit (100 without one) over the canvas's reference pixels per unit (100
    // without a canvas).
    float pixelsPerUnit() const;
    // Preferred size: overrideSprite's rectangle over pixelsPerUnit (0 without a picture).
    UiLayoutValues layoutValues() const override;
};

}  // namespace gallop

// 3D text: a label that stands in the world on its object's placement (a level's name over the
// track), drawn by the renderer with the engine's fonts.
#pragma once
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gg {

enum class TextAlignment { Left, Center, Right };

class Text3D : public Behaviour {
public:
    std::string text;
    Color colour = Color::white();
    float size = 1;  // the height of a line in world units, before the object's scale
    TextAlignment alignment = TextAlignment::Center;  // about the object's position
    // Drawn behind the glyphs all round them (alpha 0: none), so that a label reads on any background.
    Color outline = Color::clear();
    // Above 0: a label wider on screen than this fraction of the picture's width is drawn smaller,
    // about its object's position, so that it stays whole in the picture at any aspect.
    float fitWidth = 0;

    void setText(std::string value) { text = std::move(value); }

    void created() override;
};

}  // namespace gg

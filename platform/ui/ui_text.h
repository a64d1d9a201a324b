// UiText: a text label. The text is UTF-8 (Chinese included) with "\n" starting a new line; the
// renderer lays out the glyphs from the text and the style in the draw list, so the label's own
// mesh is empty and a rebuild only tells the renderer that the text or its style changed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui_graphic.h"

namespace gg {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UiText : public UiGraphic {
public:
    std::string text;
    int fontSize = 14;  // in UI units
    TextAlign alignment = TextAlign::UpperLeft;
    std::string font;  // empty: the default font
    float lineSpacing = 1.0f;
    // Drawn behind the glyphs all round them (alpha 0: none), for a caption on a light background.
    Color outline = Color::clear();

    void setText(std::string t);                  // marks the label when the text differs
    std::vector<std::string_view> lines() const;  // split at "\n"
    void buildMesh(UiMeshBuilder& builder) override { builder.clear(); }

protected:
    bool contentChanged() const override;
    void rememberContent() override;

private:
    struct Built {
        std::string text, font;
        int fontSize = 0;
        TextAlign alignment = TextAlign::UpperLeft;
        float lineSpacing = 0;
        Color outline;
        bool operator==(const Built&) const = default;
    };
    Built current() const { return {text, font, fontSize, alignment, lineSpacing, outline}; }
    Built built_;
};

}  // namespace gg

// What the renderer needs from the UI each frame, as plain data: the shown canvases from the bottom
// one up, and in each the elements in draw order with their placement, mesh, texture, alpha and, for
// text labels, the text and its style. The renderer walks it without knowing the UI components.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace gg {

class SceneObject;

struct UiTextDraw {
    std::string text;   // UTF-8, "\n" starts a line
    int fontSize = 14;  // in the element's local units
    std::string font;
    TextAlign alignment = TextAlign::UpperLeft;
    float lineSpacing = 1.0f;
    Color outline = Color::clear();
};

struct UiDrawItem {
    const SceneObject* object = nullptr;  // for tools; the renderer needs nothing of it
    // Mesh positions (relative to the pivot) to world. In a screen overlay canvas world units are
    // screen pixels from the bottom-left corner; otherwise the canvas camera's view applies.
    glm::mat4 localToWorld{1.0f};
    UiLocalRect rect;  // the element's rectangle in its pivot space (where text is laid out)
    Rect screenRect;   // its bounds on screen, pixels from the bottom-left; empty when unknown
    // Triangles in either winding: draw without face culling.
    std::shared_ptr<const UiMesh> mesh;
    std::shared_ptr<const Texture> texture;
    Color color;                 // the graphic's colour (the vertices carry it already; text needs it)
    float alpha = 1;             // product of the group alphas above: multiply every vertex's alpha by it
    std::uint64_t revision = 0;  // changes whenever the mesh or the text was rebuilt
    std::optional<UiTextDraw> text;
};

struct UiCanvasDraw {
    const SceneObject* object = nullptr;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    int sortingOrder = 0;
    float scaleFactor = 1;
    const ViewCamera* camera = nullptr;  // none: draw in screen pixels over everything else
    std::vector<UiDrawItem> items;       // back to front
};

struct UiDrawList {
    int screenWidth = 0, screenHeight = 0;
    std::vector<UiCanvasDraw> canvases;  // back to front
    size_t itemCount() const {
        size_t n = 0;
        for (auto& c : canvases) n += c.items.size();
        return n;
    }
};

}  // namespace gg

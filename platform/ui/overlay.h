// The immediate-mode overlay: what behaviours draw in their overlayPass hook (buttons, labels,
// textures) above the scene and the UI. Rectangles are in screen pixels from the top-left corner
// with y down (overlay y = screen height - screen y). A backend draws and answers it: Dear ImGui in
// the window, the scripted backend (scripted_overlay.h) in tests and headless runs.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace gg {

class Texture;

struct TextStyle {
    int fontSize = 0;              // pixels; 0: the backend's default
    Color color = Color::white();  // of normal text
    std::string font;              // empty: the default font (it covers Chinese)
};

// What a backend does for one pass: begin, the calls of every hook, end. A button returns true in
// the pass that completes its click; a backend that runs several passes per frame reports each
// click in one of them only.
class OverlayBackend {
public:
    virtual ~OverlayBackend() = default;
    virtual void beginPass(int /*screenWidth*/, int /*screenHeight*/) {}
    virtual bool button(const Rect& rect, std::string_view caption) = 0;
    virtual void label(const Rect& rect, std::string_view text, const TextStyle& style) = 0;
    virtual void texture(const Rect& rect, const Texture& texture) = 0;  // scaled into the rectangle
    virtual void endPass() {}
    // After the frame's last pass.
    virtual void endFrame() {}
};

// Handed to each overlayPass hook. Besides explicit rectangles it has an automatic layout that stacks
// controls of 200 x 50 pixels from the top-left corner down, starting afresh for each hook.
class Overlay {
public:
    static constexpr float kAutoWidth = 200.0f;
    static constexpr float kAutoHeight = 50.0f;

    Overlay(OverlayBackend& backend, int screenWidth, int screenHeight)
        : backend_(backend), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    bool button(const Rect& rect, std::string_view caption) { return backend_.button(rect, caption); }
    void label(const Rect& rect, std::string_view text, const TextStyle& style = {}) {
        backend_.label(rect, text, style);
    }
    void texture(const Rect& rect, const Texture& texture) { backend_.texture(rect, texture); }

    // Automatic layout: the next slot below the last one.
    bool button(std::string_view caption) { return button(nextSlot(), caption); }
    void label(std::string_view text, const TextStyle& style = {}) { label(nextSlot(), text, style); }
    Rect nextSlot();
    void resetLayout() { nextY_ = 0; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    OverlayBackend& backend_;
    int screenWidth_, screenHeight_;
    float nextY_ = 0;
};

}  // namespace gg

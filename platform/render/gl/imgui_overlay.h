// The overlay backend in a window or offscreen: Dear ImGui draws the frame's buttons, labels (in their
// style's size and colour) and textures above everything, at overlay pixel positions from the top
// left, with Chinese glyphs added to its font as texts need them. Clicks come from the first pointer
// button (a press that began on a button and is released over it) and from scripted "gui <caption>"
// presses, which keep the scripted backend's rules and error lines.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/render/gl/font_set.h"
#include "platform/ui/scripted_overlay.h"

struct ImGuiContext;
struct ImFont;

namespace gg {

class GlRenderDevice;
class InputState;

class ImGuiOverlay : public OverlayBackend {
public:
    // Needs the current GL context; the first font file of `fontPaths` that exists is used.
    ImGuiOverlay(InputState& input, GlRenderDevice& device,
                 std::vector<std::string> fontPaths = FontSet::defaultPaths());
    ~ImGuiOverlay() override;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    void beginPass(int screenWidth, int screenHeight) override;
    bool button(const Rect& rect, std::string_view caption) override;
    void label(const Rect& rect, std::string_view text, const TextStyle& style) override;
    void texture(const Rect& rect, const Texture& texture) override;
    // Draws what the frame's passes asked for into the screen.
    void endFrame() override;

    // What the last pass drew, as the scripted backend records it.
    const ScriptedOverlay& records() const { return scripted_; }
    static constexpr float kBaseFontSize = 32.0f;
    static constexpr float kDefaultLabelSize = 24.0f;

private:
    void rebuildFont();
    bool needGlyphs();
    void draw();

    InputState& input_;
    GlRenderDevice& device_;
    ScriptedOverlay scripted_;
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::string fontPath_;
    std::set<char32_t> extraGlyphs_;  // beyond the Latin ranges, added as texts show them
    std::string pressed_;             // the button a pointer press began on
    int width_ = 0, height_ = 0;
};

}  // namespace gg

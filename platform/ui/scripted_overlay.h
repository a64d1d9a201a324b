// The scripted overlay backend, for tests and headless runs: a button reports a click in the pass in
// which the input state carries "gui <caption>" for its caption (once per scripted press, even over
// several passes), and everything drawn in the last pass is recorded. A scripted press that no
// button of the frame took is logged as an error.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/overlay.h"

namespace gg {

class InputState;
class Texture;

struct OverlayRecord {
    enum class Kind { Button, Label, Texture };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;  // caption or label text
    TextStyle style;
    const Texture* texture = nullptr;
    bool clicked = false;
};

class ScriptedOverlay : public OverlayBackend {
public:
    explicit ScriptedOverlay(InputState& input) : input_(input) {}

    void beginPass(int screenWidth, int screenHeight) override;
    bool button(const Rect& rect, std::string_view caption) override;
    void label(const Rect& rect, std::string_view text, const TextStyle& style) override;
    void texture(const Rect& rect, const Texture& texture) override;
    void endFrame() override;

    // What the last pass drew, in drawing order.
    const std::vector<OverlayRecord>& drawn() const { return drawn_; }
    const OverlayRecord* find(std::string_view text) const;
    int passes() const { return passes_; }

private:
    InputState& input_;
    std::vector<OverlayRecord> drawn_;
    int passes_ = 0;
};

}  // namespace gg

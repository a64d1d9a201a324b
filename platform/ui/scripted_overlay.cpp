/*
 * Stands in for a drawn overlay: clicks come from scripted presses matched by caption, and each
 * control becomes a record. Starting a pass empties the records but leaves the presses alone, so a
 * later pass can still take one.
 */
#include "platform/ui/scripted_overlay.h"

#include "platform/core/log.h"
#include "platform/input/input_state.h"

namespace gg {

void ScriptedOverlay::beginPass(int, int) {
    drawn_.clear();
    ++passes_;
}

bool ScriptedOverlay::button(const Rect& rect, std::string_view caption) {
    const bool clicked = input_.takeOverlayPress(std::string(caption));
    drawn_.push_back({OverlayRecord::Kind::Button, rect, std::string(caption), {}, nullptr, clicked});
    return clicked;
}

void ScriptedOverlay::label(const Rect& rect, std::string_view text, const TextStyle& style) {
    drawn_.push_back({OverlayRecord::Kind::Label, rect, std::string(text), style, nullptr, false});
}

void ScriptedOverlay::texture(const Rect& rect, const Texture& texture) {
    // The record points to the texture without owning it.
    drawn_.push_back({OverlayRecord::Kind::Texture, rect, {}, {}, &texture, false});
}

void ScriptedOverlay::endFrame() {
    // Must follow the last pass, since any pass may still take a press.
    for (const std::string& caption : input_.overlayPresses())
        Log::error("gui '" + caption + "': no overlay button with that caption was drawn this frame");
}

const OverlayRecord* ScriptedOverlay::find(std::string_view text) const {
    // The first match in drawing order wins; its pointer lasts only until drawn_ changes.
    for (auto& r : drawn_)
        if (r.text == text) return &r;
    return nullptr;
}

}  // namespace gg

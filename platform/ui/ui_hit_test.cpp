// Hit testing and pointer dispatch of the UI system.
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_system.h"

namespace gg {

std::vector<UiHit> UiSystem::collectHits(vec2 p, bool topOnly) const {
    std::vector<UiHit> hits;
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        const Canvas& c = *layer->canvas;
        // A world-space canvas without a camera has no way from the screen to its plane.
        if (c.renderMode == CanvasRenderMode::WorldSpace && !layer->camera) continue;
        for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
            const UiGraphic& g = *e->graphic;
            if (!e->group.blocksHits || !g.raycastTarget) continue;
            const auto local = UiRect::screenToLocal(e->localToWorld, p, layer->camera);
            if (!local || !e->rect.contains(*local)) continue;
            bool accepted = false;
            World::guarded("hitTest", &g, [&] { accepted = g.hitTest(p, layer->camera); });
            if (!accepted) continue;
            hits.push_back({e->graphic, layer->canvas, *local});
            if (topOnly) return hits;
        }
    }
    return hits;
}

std::vector<UiHit> UiSystem::hitsAt(vec2 p) {
    layout();
    return collectHits(p, false);
}

UiGraphic* UiSystem::topAt(vec2 p) {
    layout();
    auto hits = collectHits(p, true);
    return hits.empty() ? nullptr : hits.front().graphic;
}

UiButton* UiSystem::buttonFor(const UiHit& hit) const {
    // The press goes to the nearest enabled button at or above the graphic, within its canvas.
    const SceneObject* top = &hit.canvas->object();
    for (SceneObject* o = &hit.graphic->object(); o; o = o->parent()) {
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<UiButton*>(c.get()); b && !c->isDestroyed() && b->enabled()) return b;
        if (o == top) break;
    }
    return nullptr;
}

UiButton* UiSystem::buttonAt(vec2 p) {
    layout();
    auto hits = collectHits(p, true);
    return hits.empty() ? nullptr : buttonFor(hits.front());
}

void UiSystem::beforeHooks() {
    // The UI layout stage lays out every frame; before the hooks only a press, a release or a scripted
    // click needs the layout of this very moment (and the first frame, or a new screen size, any).
    const InputState& in = world_.service<InputState>();
    const DeviceInfo& d = world_.device();
    if (!laidOut_ || in.buttonWentDown(0) || in.buttonWentUp(0) || !in.uiClicks().empty() ||
        d.screenWidth != laidOutWidth_ || d.screenHeight != laidOutHeight_)
        layout();
    dispatchPointer();
    // Copied: a click may run code that scripts more input.
    const std::vector<std::string> clicks = world_.service<InputState>().uiClicks();
    for (const std::string& path : clicks) clickPath(path);
}

void UiSystem::dispatchPointer() {
    const InputState& in = world_.service<InputState>();
    const vec2 p(in.pointerPosition());
    auto under = [&]() -> UiButton* {
        auto hits = collectHits(p, true);
        return hits.empty() ? nullptr : buttonFor(hits.front());
    };
    if (in.buttonWentDown(0)) {
        UiButton* b = under();
        pressed_ = Ref<UiButton>(b && b->isInteractable() ? b : nullptr);
    }
    if (in.buttonWentUp(0)) {
        Ref<UiButton> pressed = pressed_;
        pressed_.reset();
        if (pressed && pressed->isInteractable() && under() == pressed.get()) pressed->click();
    }
}

bool UiSystem::clickPath(std::string_view path) {
    const std::string where = "click '" + std::string(path) + "': ";
    SceneObject* o = world_.findPath(path);
    UiButton* b = o ? o->getComponent<UiButton>() : nullptr;
    const char* problem = !o                       ? "no object at that path"
                          : !b                     ? "the object has no button"
                          : !b->object().isShown() ? "the button is not shown"
                          : !b->isInteractable()   ? "the button is not interactable"
                                                   : nullptr;
    if (problem) {
        Log::error(where + problem);
        return false;
    }
    b->click();
    return true;
}

}  // namespace gg

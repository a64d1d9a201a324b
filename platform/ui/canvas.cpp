/*
 * Turns a canvas's settings and the device's screen size into the scale and size of a UI layer,
 * and finds its outermost canvas and its camera. On creation the canvas makes sure it has a
 * rectangle and joins the UI system. A scale request goes through a one-entry memo to the real
 * computation, and the layer size is the screen divided by that scale. World space leaves this
 * path early, with scale 1 and the rectangle's own size.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace gg {

GG_ENUM(CanvasRenderMode, {"ScreenOverlay", 0}, {"ScreenCamera", 1}, {"WorldSpace", 2});

void Canvas::created() {
    object().getOrAddComponent<UiRect>().forgetLinks();
    UiSystem::of(world()).addCanvas(*this);
}

UiRect& Canvas::rect() {
    if (!rect_) rect_ = Ref<UiRect>(&object().getOrAddComponent<UiRect>());
    return *rect_;
}

bool Canvas::isRoot() const {
    const SceneObject* p = object().parent();
    return !p || !p->getComponentInParent<Canvas>();
}

// Walks on to the top rather than stopping at the first canvas, so the last match is the
// outermost; with none above, it is this one.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor(int w, int h) const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    // The layout and the draw list ask several times a frame; the answer changes only with its inputs.
    if (scaleMemo_.valid && scaleMemo_.w == w && scaleMemo_.h == h &&
        scaleMemo_.reference == referenceResolution && scaleMemo_.match == matchWidthOrHeight)
        return scaleMemo_.scale;
    // renderMode needs no place in the memo, since world space has already returned.
    scaleMemo_ = {true, w, h, referenceResolution, matchWidthOrHeight, computeScale(w, h)};
    return scaleMemo_.scale;
}

float Canvas::computeScale(int w, int h) const {
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space makes a match of 0.5 treat a screen twice as wide and half as high as
    // the reference like the reference itself.
    const float logW = std::log2(static_cast<float>(w) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(h) / referenceResolution.y);
    // With reference 1080 x 1920, a 2160 x 1920 screen gives logs 1 and 0: match 0 scales by 2,
    // match 1 by 1, and 0.5 by about 1.41.
    return std::exp2(lerp(logW, logH, matchWidthOrHeight));
}

float Canvas::scaleFactor() const {
    const DeviceInfo& d = world().device();
    return scaleFactor(d.screenWidth, d.screenHeight);
}

vec2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        // Looks the rectangle up without adding one, as rect() would; without it the size is zero.
        const UiRect* r = object().getComponent<UiRect>();
        return r ? r->sizeDelta : vec2(0.0f);
    }
    const DeviceInfo& d = world().device();
    if (d.screenWidth <= 0 || d.screenHeight <= 0) return vec2(0.0f);
    return vec2(d.screenWidth, d.screenHeight) / scaleFactor(d.screenWidth, d.screenHeight);
}

const ViewCamera* Canvas::eventCamera() const {
    if (renderMode == CanvasRenderMode::ScreenOverlay) return nullptr;
    return camera.get();
}

// World space counts even with no camera set, so eventCamera() can be null while this is true.
bool Canvas::usesCamera() const {
    return renderMode == CanvasRenderMode::WorldSpace ||
           (renderMode == CanvasRenderMode::ScreenCamera && camera);
}

GG_REGISTER(Canvas, Behaviour, "Canvas") {
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .field("camera", &Canvas::camera)
        .field("planeDistance", &Canvas::planeDistance);
}

}  // namespace gg

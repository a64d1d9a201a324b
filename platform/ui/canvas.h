// Canvas: the root of a UI layer. It says how the layer reaches the screen (over it, in front of a
// camera, or placed in the world), where it sorts among other layers, and how UI units scale to
// pixels: the screen is matched to a reference resolution by width, by height or between the two.
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/view_camera.h"

namespace gg {

class UiRect;

enum class CanvasRenderMode { ScreenOverlay, ScreenCamera, WorldSpace };

// A root canvas (one with no canvas above it) is laid out by the UI system each frame. In screen
// overlay mode its object is placed so that world units are screen pixels, origin at the bottom-left;
// in camera mode it is placed planeDistance in front of the camera, filling the view; in world space
// its object stays where the content puts it and its rectangle keeps its own size. A canvas below
// another one is laid out as an ordinary element of the outer canvas and sorts with it.
class Canvas : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    int sortingOrder = 0;  // higher draws above and takes pointer hits first
    vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0 scales by width, 1 by height, between blends the two
    float referencePixelsPerUnit = 100.0f;
    Ref<ViewCamera> camera;  // camera mode: the camera it fills; world space: the camera for hits
    float planeDistance = 100.0f;

    void created() override;

    bool isRoot() const;
    Canvas* rootCanvas();
    // UI units to pixels, for a screen of this size; 1 in world space.
    float scaleFactor(int screenWidth, int screenHeight) const;
    float scaleFactor() const;
    // The size of the layer in UI units: the screen divided by the scale factor, or in world space
    // the canvas rectangle's own size.
    vec2 size() const;
    // The camera that turns screen points into this layer's space, or none for a screen overlay
    // (and for camera mode without a camera, which then behaves as an overlay).
    const ViewCamera* eventCamera() const;
    // The layer is drawn with a camera's projection (camera mode with a camera, or world space).
    bool usesCamera() const;

    // The canvas object's rectangle (added when missing), kept between calls.
    UiRect& rect();

private:
    Ref<UiRect> rect_;
    float computeScale(int screenWidth, int screenHeight) const;
    struct ScaleMemo {
        bool valid = false;
        int w = 0, h = 0;
        vec2 reference{0.0f};
        float match = 0;
        float scale = 1;
    };
    mutable ScaleMemo scaleMemo_;
};

}  // namespace gg

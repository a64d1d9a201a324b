// UiRect: the rectangle of a UI element. UI elements are ordinary scene objects with a UiRect; the
// rectangle is placed inside its parent's rectangle by anchors (fractions of the parent), a pivot
// (the point of the rectangle that sits at the object's origin), a size delta and an anchored
// position (the pivot's offset from the anchors' reference point).
//
// The object's transform and the rectangle relate so: the object's origin is the pivot, and its
// local x and y are the anchors' reference point in the parent plus the anchored position (local z,
// rotation and scale are the object's own). The transform is the truth for where the element is:
// moving the object (world position, tweens, re-parenting) moves the anchored position with it,
// and writing the anchored position moves the object at once. When the reference point moves (a new
// screen size, a resized parent, changed anchors or pivot) the next layout, or the next read of the
// anchored position, moves the object so that its anchored position stays. A template gives the
// anchored position as "anchoredPosition"; it is applied when the element is first placed (when it
// is first shown or first asked), and the template's x and y position of a UI object are not used.
//
// An element whose parent has no UiRect is not anchored: its anchored position is its local x, y.
// The rectangle of a root canvas in screen modes is set by the layout (the screen in UI units).
#pragma once
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/rect.h"

namespace gg {

class Canvas;
class ViewCamera;

// A rectangle in an element's own units, relative to its pivot (the object's origin).
struct UiLocalRect {
    vec2 min{0.0f};
    vec2 size{0.0f};
    vec2 max() const { return min + size; }
    vec2 center() const { return min + size * 0.5f; }
    bool contains(vec2 p) const {
        return p.x >= min.x && p.x < min.x + size.x && p.y >= min.y && p.y < min.y + size.y;
    }
};

class UiRect : public Behaviour {
public:
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 sizeDelta{100.0f};              // the size beyond what the anchors span
    vec2 initialAnchoredPosition{0.0f};  // template key "anchoredPosition"

    void created() override;

    // Anchored position: the pivot relative to the anchors' reference point, in the parent's units.
    vec2 anchoredPosition() const;
    void setAnchoredPosition(vec2 p);
    void setAnchoredX(float x);
    void setAnchoredY(float y);
    // Offsets of the lower-left and upper-right corners from the lower-left and upper-right anchors.
    vec2 offsetMin() const;
    vec2 offsetMax() const;
    void setOffsetMin(vec2 v);  // keeps the other corner
    void setOffsetMax(vec2 v);

    UiLocalRect rect() const;
    vec2 size() const { return rect().size; }
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Sets the size along one axis with the current anchors (the size delta takes the difference).
    void setWidth(float w);
    void setHeight(float h);

    vec3 localScale() const;
    void setLocalScale(const vec3& s);
    vec3 worldPosition() const;  // the pivot in world space (a flight target)
    void setWorldPosition(const vec3& p);

    Canvas* canvas() const;  // the nearest canvas at or above the element
    bool isAnchored() const;

    // A screen point (pixels, bottom-left origin) in the element's local units relative to its pivot,
    // through the event camera (none for screen overlay). None when the line of sight misses the
    // element's plane (edge-on, behind the camera, or a zero scale).
    std::optional<vec2> screenToLocal(vec2 screenPoint, const ViewCamera* eventCamera) const;
    std::optional<vec2> screenToLocal(vec2 screenPoint) const;  // with the canvas's event camera
    // The same for a plane given by a local-to-world matrix (the UI system keeps them per frame).
    static std::optional<vec2> screenToLocal(const glm::mat4& localToWorld, vec2 screenPoint,
                                             const ViewCamera* eventCamera);
    vec2 localToScreen(vec2 localPoint, const ViewCamera* eventCamera) const;
    bool containsScreenPoint(vec2 screenPoint, const ViewCamera* eventCamera) const;
    // The bounds of the element on screen, in pixels from the bottom-left corner.
    Rect screenRect(const ViewCamera* eventCamera) const;
    static Rect screenRect(const glm::mat4& localToWorld, const UiLocalRect& rect,
                           const ViewCamera* eventCamera);

private:
    friend class UiSystem;
    friend class Canvas;
    struct Frame {
        vec2 min{0.0f};
        vec2 size{0.0f};
    };
    bool drivenByCanvas() const;
    static bool drivenBy(const Canvas* c);  // a root canvas in a screen mode sets the rectangle
    Frame parentFrame() const;
    vec2 sizeIn(const Frame& parent) const { return parent.size * (anchorMax - anchorMin) + sizeDelta; }
    vec2 referenceIn(const Frame& parent) const {
        return parent.min + parent.size * glm::mix(anchorMin, anchorMax, pivot);
    }
    // The parent's rectangle and this object's canvas, looked up again only when the parent or the
    // number of components on either object changed: component look-ups are the layout's main cost.
    struct Links {
        const SceneObject* parent = nullptr;
        size_t parentComponents = 0, ownComponents = 0;
        bool valid = false;
        Ref<UiRect> parentRect;
        Ref<Canvas> canvas;
    };
    const Links& links() const;
    // A rectangle or canvas that turns up later may keep the component counts (one destroyed, one
    // added); its created hook tells the rectangles concerned.
    void forgetLinks() const { links_.valid = false; }
    UiRect* parentRect() const { return links().parentRect.get(); }
    // Places the element the first time; after a change of parent takes the new parent's reference
    // as it finds it (no move); when the reference point moved (the parent's rectangle, the anchors
    // or the pivot changed) moves the object so that the anchored position stays.
    void anchor(const Frame& parent) const;
    void anchorAnchored(const Frame& parent) const;  // anchor() once isAnchored() said yes
    void sync() const;                               // anchor() in the parent's current rectangle
    void writeLocalXY(vec2 xy) const;

    mutable Links links_;
    mutable bool placed_ = false;
    mutable vec2 anchorRef_{0.0f};
    mutable Ref<SceneObject> refParent_;
};

}  // namespace gg

// The UI system of a World. Each frame, before the hooks, it lays out every shown canvas against the
// screen (world.device()) when a press, a release or a scripted click needs it, sends pointer presses
// to buttons by hit testing and performs the scripted "click <path>" presses of the input state; at
// the UI layout stage it lays out every shown canvas, rebuilds the graphics that are marked or changed
// (once each) and gathers the draw list, which the renderer then draws. The first canvas
// creates it; the runtime may create it earlier.
//
// Order of hits and drawing: canvases drawn with a camera lie under the screen overlays; within each
// kind a higher sorting order draws above (equal orders: the canvas shown later above). Inside a
// canvas elements draw in hierarchy order, a later sibling above an earlier one. Hit testing goes
// the other way, top first.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace gg {

class World;
class UiButton;
class UiGraphic;

struct UiHit {
    UiGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it belongs to
    vec2 localPoint{0.0f};     // the point in the graphic's local units, relative to its pivot
};

class UiSystem {
public:
    explicit UiSystem(World& world);
    static UiSystem& of(World& world);

    // Lays out every shown canvas now.
    void layout();
    // Every graphic under a screen point (pixels, bottom-left origin) that takes the hit, topmost
    // first; skips hidden objects, graphics that are not raycast targets, subtrees whose group
    // control does not block hits, and graphics whose hit-test hook refuses. Lays out first.
    std::vector<UiHit> hitsAt(vec2 screenPoint);
    UiGraphic* topAt(vec2 screenPoint);
    // The button a press at this point lands on (at or above the topmost hit), or none.
    UiButton* buttonAt(vec2 screenPoint);
    // The button a hit lands on: the nearest enabled one at or above the graphic, within its canvas.
    UiButton* buttonFor(const UiHit& hit) const;
    // Presses and releases the button at a scene path. Logs an error and returns false when there is
    // no shown, interactable button there.
    bool clickPath(std::string_view path);
    // Rebuilds what needs it and gathers the draw list now.
    const UiDrawList& buildDrawList();
    const UiDrawList& drawList() const { return drawList_; }
    int lastRebuildCount() const { return rebuilds_; }
    // Grows with each draw list that differs from the one before; an unchanged frame keeps the last
    // frame's items as they are (nothing copied again).
    uint64_t drawListRevision() const { return drawRevision_; }
    // Drops the kept draw list, so that the next build writes every item afresh (for checks of the reuse).
    void forgetDrawList() { drawList_ = {}; }
    // Layouts since the UI system began (one per frame, plus those a press or a hit test asks for).
    int64_t layoutCount() const { return layouts_; }
    // The root canvases of the last layout, bottom first.
    std::vector<Canvas*> canvases() const;

private:
    friend class Canvas;
    // What the layout found for one graphic, kept for the hit tests and the draw list of the frame.
    struct Element {
        UiGraphic* graphic;
        UiGroupState group;
        UiLocalRect rect;
        glm::mat4 localToWorld;
        bool isText;
    };
    struct Layer {
        Canvas* canvas;
        const ViewCamera* camera;  // event camera, none for screen overlay
        std::vector<Element> elements;
    };

    // What a component is to the layout, found once per class: a dynamic_cast for every component
    // of every element each frame was most of the layout's cost.
    enum class Kind : unsigned char { Other, Rect, Graphic, Text, Group };
    Kind kindOf(const Component& c);

    void addCanvas(Canvas& c);
    void beforeHooks();
    void dispatchPointer();
    void placeCanvas(Canvas& c, int screenWidth, int screenHeight);
    void walk(SceneObject& o, const UiRect::Frame& parent, UiGroupState groups, Layer& layer, bool root);
    std::vector<UiHit> collectHits(vec2 screenPoint, bool topOnly) const;

    World& world_;
    static constexpr size_t kKindSlots = 64;
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
    std::array<std::pair<const std::type_info*, Kind>, kKindSlots> kindSlots_{};
    std::vector<Ref<Canvas>> canvases_;  // in the order they were first shown
    std::vector<Layer> layers_;          // bottom first
    std::vector<Canvas*> shown_;         // the layout's list of shown root canvases, kept for its room
    Ref<UiButton> pressed_;
    UiDrawList drawList_;
    int rebuilds_ = 0;
    uint64_t drawRevision_ = 0;
    int64_t layouts_ = 0;
    bool laidOut_ = false;
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
};

}  // namespace gg

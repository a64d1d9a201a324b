// UiGraphic: the base of everything a UI element draws (images, text, custom shapes). It has a colour,
// a switch for taking pointer hits, a main texture, a mesh-build hook, a hit-test hook and published
// layout values. Redraw marks are gathered and the mesh is rebuilt at most once per frame, before
// the UI is drawn; a change of the element's size, pivot or colour rebuilds it without a mark.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"

namespace gg {

class Canvas;
class UiRect;
class ViewCamera;

// What a graphic tells a layout about its size. Flexible sizes of -1 mean "do not stretch".
struct UiLayoutValues {
    float minWidth = 0, preferredWidth = 0, flexibleWidth = -1;
    float minHeight = 0, preferredHeight = 0, flexibleHeight = -1;
    int layoutPriority = 0;
    bool operator==(const UiLayoutValues&) const = default;
};

// Redraw marks.
enum UiDirty : unsigned { UiDirtyLayout = 1, UiDirtyMesh = 2, UiDirtyMaterial = 4, UiDirtyAll = 7 };

class UiGraphic : public Behaviour {
public:
    Color color;
    bool raycastTarget = true;

    // Makes sure the object has a UiRect and marks the graphic for its first build.
    void created() override;

    void setColor(const Color& c);  // marks the mesh when the colour differs
    UiRect& uiRect() const;         // the element's rectangle (added when missing)
    Canvas* canvas() const;         // the nearest canvas above the element

    // The texture the mesh samples: the plain white texture unless a subclass has a picture.
    virtual std::shared_ptr<const Texture> mainTexture() const;
    virtual UiLayoutValues layoutValues() const { return {}; }
    // Fills the mesh; positions are relative to the pivot. The default is the standard rectangle.
    virtual void buildMesh(UiMeshBuilder& builder);
    // Refines the rectangle test: called only for screen points inside the element's rectangle,
    // with the canvas's event camera (none for screen overlay). The default accepts them all.
    virtual bool hitTest(vec2 screenPoint, const ViewCamera* eventCamera) const;

    void markLayoutDirty() { dirty_ |= UiDirtyLayout; }
    void markMeshDirty() { dirty_ |= UiDirtyMesh; }
    void markMaterialDirty() { dirty_ |= UiDirtyMaterial; }
    void markAllDirty() { dirty_ |= UiDirtyAll; }
    unsigned dirtyFlags() const { return dirty_; }

    // The mesh of the last build (empty before the first) and the count of builds so far.
    const std::shared_ptr<const UiMesh>& mesh() const { return mesh_; }
    std::uint64_t revision() const { return revision_; }
    // Builds now when marked or changed; true when it built. The UI system calls it before drawing.
    bool rebuildIfNeeded();
    bool rebuildIfNeeded(vec2 rectSize);  // with the size the layout just found

protected:
    // The standard rectangle over the element's rectangle, in the element's colour, with the
    // texture coordinates of `uv` (x, y at the lower-left corner).
    void addRectangle(UiMeshBuilder& builder, const SpriteRect& uv) const;
    // The element's rectangle as the build in progress sees it (the size the layout just found);
    // outside a build, the rectangle's own. Walking up the parents again for it cost more than the build.
    UiLocalRect buildRect() const;
    // For subclasses with content beyond size, pivot and colour: whether it differs from what the
    // last build saw, and the moment to remember it.
    virtual bool contentChanged() const { return false; }
    virtual void rememberContent() {}

private:
    mutable Ref<UiRect> rect_;
    unsigned dirty_ = UiDirtyAll;
    vec2 builtSize_{0.0f}, builtPivot_{0.0f};
    const vec2* buildSize_ = nullptr;  // set while a build runs
    Color builtColor_;
    std::shared_ptr<const UiMesh> mesh_ = std::make_shared<UiMesh>();
    std::uint64_t revision_ = 0;
};

}  // namespace gg

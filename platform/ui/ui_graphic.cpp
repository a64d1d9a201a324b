/*
 * Builds the mesh of a UI element and keeps it until something it depends on changes. Marks gather
 * in dirty_, and rebuildIfNeeded compares them and the size, pivot, colour and subclass content
 * with the last build. When one differs, it runs the buildMesh hook, checks the indices, publishes
 * a new mesh and raises the revision.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace gg {

void UiGraphic::created() {
    uiRect();
    markAllDirty();
}

void UiGraphic::setColor(const Color& c) {
    if (c == color) return;
    color = c;
    markMeshDirty();
}

UiRect& UiGraphic::uiRect() const {
    if (!rect_) rect_ = Ref<UiRect>(&object().getOrAddComponent<UiRect>());
    return *rect_;
}

Canvas* UiGraphic::canvas() const {
    return object().getComponentInParent<Canvas>();
}

std::shared_ptr<const Texture> UiGraphic::mainTexture() const {
    return Texture::white();
}

void UiGraphic::buildMesh(UiMeshBuilder& builder) {
    builder.clear();
    addRectangle(builder, {0, 0, 1, 1});
}

bool UiGraphic::hitTest(vec2, const ViewCamera*) const {
    return true;
}

// During a build the rectangle comes from the given size: 200 x 100 with pivot (0.5, 0.5) starts
// at (-100, -50).
UiLocalRect UiGraphic::buildRect() const {
    if (!buildSize_) return uiRect().rect();
    return {-uiRect().pivot * *buildSize_, *buildSize_};
}

void UiGraphic::addRectangle(UiMeshBuilder& b, const SpriteRect& uv) const {
    const UiLocalRect r = buildRect();
    // Indices count from the vertices already in the builder, so several rectangles can share one
    // mesh.
    const int first = b.vertexCount();
    b.addVertex(vec2(r.min.x, r.min.y), color, {uv.xMin(), uv.yMin()});
    b.addVertex(vec2(r.min.x, r.max().y), color, {uv.xMin(), uv.yMax()});
    b.addVertex(vec2(r.max().x, r.max().y), color, {uv.xMax(), uv.yMax()});
    b.addVertex(vec2(r.max().x, r.min.y), color, {uv.xMax(), uv.yMin()});
    b.addTriangle(first, first + 1, first + 2);
    b.addTriangle(first + 2, first + 3, first);
}

bool UiGraphic::rebuildIfNeeded() {
    return rebuildIfNeeded(uiRect().size());
}

bool UiGraphic::rebuildIfNeeded(vec2 size) {
    const UiRect& r = uiRect();
    // color is public, so comparing it here also catches writes that bypass setColor.
    if (!dirty_ && size == builtSize_ && r.pivot == builtPivot_ && color == builtColor_ && !contentChanged())
        return false;
    UiMeshBuilder builder;
    buildSize_ = &size;
    World::guarded("buildMesh", this, [&] { buildMesh(builder); });
    // The pointer refers to this call's parameter, so it must not outlive the build.
    buildSize_ = nullptr;
    UiMesh built = builder.take();
    for (std::uint32_t i : built.indices)
        if (i >= built.vertices.size()) {
            Log::error(typeName() + " at '" + object().path() + "': mesh names vertex " + std::to_string(i) +
                       " of " + std::to_string(built.vertices.size()) + "; drawn empty");
            // Emptying the mesh frees the indices being looped over, so the loop must stop here.
            // The empty mesh then passes the triangle check below.
            built = {};
            break;
        }
    if (built.indices.size() % 3 != 0) {
        Log::error(typeName() + " at '" + object().path() + "': mesh index count " +
                   std::to_string(built.indices.size()) + " is not whole triangles; drawn empty");
        built = {};
    }
    mesh_ = std::make_shared<const UiMesh>(std::move(built));
    // A rejected mesh is remembered like a good one, so the same error is not logged again until
    // something changes. Marks set inside buildMesh are cleared too.
    builtSize_ = size;
    builtPivot_ = r.pivot;
    builtColor_ = color;
    rememberContent();
    dirty_ = 0;
    ++revision_;
    return true;
}

GG_REGISTER(UiGraphic, Behaviour, "UiGraphic") {
    t.field("color", &UiGraphic::color).field("raycastTarget", &UiGraphic::raycastTarget);
}

}  // namespace gg

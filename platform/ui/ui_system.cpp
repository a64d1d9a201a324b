#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_text.h"

namespace gg {

namespace {

// Sets an object's world placement, writing only what differs so that placement stamps stay put.
void placeObject(SceneObject& o, const vec3& position, const quat& rotation, const vec3& scale) {
    // Without a parent, local and world placement are the same, so the stored values can be
    // compared exactly. Under a parent they pass through its transform and pick up rounding, hence
    // the tolerant comparisons further down.
    if (!o.parent()) {
        if (o.localPosition() != position) o.setLocalPosition(position);
        if (o.localRotation() != rotation) o.setLocalRotation(rotation);
        if (o.localScale() != scale) o.setLocalScale(scale);
        return;
    }
    const vec3 parentScale = o.parent()->lossyScale();
    // The wanted scale is divided by the parent's below, so a parent flattened on an axis leaves
    // the object as it was.
    if (parentScale.x == 0 || parentScale.y == 0 || parentScale.z == 0) return;
    if (!nearlyEqual(o.position(), position)) o.setPosition(position);
    // A quaternion and its negation are the same rotation, so only the size of the dot product
    // counts; near 1 means no visible turn.
    if (std::abs(glm::dot(o.rotation(), rotation)) < 1 - 1e-6f) o.setRotation(rotation);
    if (!nearlyEqual(o.localScale(), scale / parentScale)) o.setLocalScale(scale / parentScale);
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world.addSystem(FrameStage::Input, [this] { beforeHooks(); });
    world.addSystem(FrameStage::UiLayout, [this] { buildDrawList(); });
}

UiSystem& UiSystem::of(World& world) {
    return world.service<UiSystem>();
}

void UiSystem::addCanvas(Canvas& c) {
    // A canvas shown again keeps its first place in the list, which decides between equal sorting
    // orders in layout().
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& l : layers_) out.push_back(l.canvas);
    return out;
}

void UiSystem::placeCanvas(Canvas& c, int w, int h) {
    if (c.renderMode == CanvasRenderMode::WorldSpace) return;
    UiRect& r = c.rect();
    const float s = c.scaleFactor(w, h);
    const vec2 size = c.size();
    r.anchorMin = r.anchorMax = vec2(0.0f);
    r.pivot = vec2(0.5f);
    r.sizeDelta = size;
    const ViewCamera* cam = c.eventCamera();
    if (!cam) {
        // World units are screen pixels, the origin at the bottom-left corner.
        placeObject(c.object(), vec3(w * 0.5f, h * 0.5f, 0.0f), quat(1, 0, 0, 0), vec3(s));
        return;
    }
    // Fill the camera's view at the plane distance; the axes come from the projection itself, so
    // the layer's x and y run along the screen's whatever the camera's conventions.
    const float d = c.planeDistance;
    const vec3 center = cam->screenToWorld(vec3(w * 0.5f, h * 0.5f, d));
    const vec3 right = cam->screenToWorld(vec3(static_cast<float>(w), h * 0.5f, d));
    const vec3 up = cam->screenToWorld(vec3(w * 0.5f, static_cast<float>(h), d));
    const vec3 dx = right - center, dy = up - center;
    if (w <= 0 || h <= 0 || glm::length(dx) == 0 || glm::length(dy) == 0) return;
    const vec3 ax = glm::normalize(dx), ay = glm::normalize(dy);
    const quat rot = glm::quat_cast(glm::mat3(ax, ay, glm::cross(ax, ay)));
    const float unitsPerPixel = glm::length(dx) / (w * 0.5f);
    placeObject(c.object(), center, rot, vec3(s * unitsPerPixel));
}

UiSystem::Kind UiSystem::kindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    // A direct-mapped table in front of the list: a scene holds a few dozen component classes, and
    // this runs for every component of every shown element each frame.
    const size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % kKindSlots;
    if (kindSlots_[slot].first == type) return kindSlots_[slot].second;
    Kind k = Kind::Other;
    auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& e) { return e.first == type; });
    if (it != kinds_.end()) {
        k = it->second;
    } else {
        if (dynamic_cast<const UiText*>(&c))
            k = Kind::Text;
        else if (dynamic_cast<const UiGraphic*>(&c))
            k = Kind::Graphic;
        else if (dynamic_cast<const UiRect*>(&c))
            k = Kind::Rect;
        else if (dynamic_cast<const UiGroup*>(&c))
            k = Kind::Group;
        kinds_.emplace_back(type, k);
    }
    kindSlots_[slot] = {type, k};
    return k;
}

void UiSystem::walk(SceneObject& o, const UiRect::Frame& parent, UiGroupState groups, Layer& layer,
                    bool root) {
    // One pass over the components: the rectangle, the graphics and the group controls.
    UiRect* r = nullptr;
    const size_t first = layer.elements.size();
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (comp->isDestroyed()) continue;
        // The kind was proven by a dynamic_cast for this very class, so the static casts are exact.
        const Kind kind = kindOf(*comp);
        switch (kind) {
            case Kind::Graphic:
            case Kind::Text: {
                auto* g = static_cast<UiGraphic*>(comp);
                if (g->enabled()) layer.elements.push_back({g, {}, {}, {}, kind == Kind::Text});
                break;
            }
            case Kind::Rect:
                if (!r) r = static_cast<UiRect*>(comp);
                break;
            case Kind::Group:
                groups.apply(*static_cast<UiGroup*>(comp));
                break;
            case Kind::Other:
                break;
        }
    }
    UiRect::Frame frame;
    if (r) {
        const bool anchored = !root && r->isAnchored();
        if (anchored) r->anchorAnchored(parent);
        const vec2 size = anchored ? r->sizeIn(parent) : r->rect().size;
        frame = {-r->pivot * size, size};
    }
    // The object's cached world placement (the anchoring above may just have moved it).
    const glm::mat4& toWorld = o.localToWorld();
    for (size_t i = first; i < layer.elements.size(); ++i) {
        Element& e = layer.elements[i];
        e.group = groups;
        e.rect = {frame.min, frame.size};
        e.localToWorld = toWorld;
    }
    for (int i = 0; i < o.childCount(); ++i) {
        SceneObject* child = o.child(i);
        if (child->isShown()) walk(*child, frame, groups, layer, false);
    }
}

void UiSystem::layout() {
    const int w = world_.device().screenWidth, h = world_.device().screenHeight;
    ++layouts_;
    laidOut_ = true;
    laidOutWidth_ = w;
    laidOutHeight_ = h;
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*>& shown = shown_;
    shown.clear();
    for (auto& r : canvases_)
        if (r->isActiveAndEnabled() && r->isRoot()) shown.push_back(r.get());
    // Stable: equal keys keep the order in which the canvases were first shown. An insertion sort:
    // there are a handful, and a stable sort's buffer was an allocation every frame.
    auto below = [](const Canvas* a, const Canvas* b) {
        const bool overA = !a->usesCamera(), overB = !b->usesCamera();
        if (overA != overB) return overB;
        return a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < shown.size(); ++i)
        for (size_t j = i; j > 0 && below(shown[j], shown[j - 1]); --j) std::swap(shown[j], shown[j - 1]);
    // The layers and their element lists are kept from frame to frame: only their contents change.
    layers_.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        Canvas* c = shown[i];
        placeCanvas(*c, w, h);
        Layer& layer = layers_[i];
        layer.canvas = c;
        layer.camera = c->eventCamera();
        layer.elements.clear();
        // Group controls above the canvas count too; walk folds in the canvas object's own.
        SceneObject* above = c->object().parent();
        walk(c->object(), {}, above ? UiGroupState::of(*above) : UiGroupState{}, layer, true);
    }
}

const UiDrawList& UiSystem::buildDrawList() {
    layout();
    rebuilds_ = 0;
    bool changed = drawList_.screenWidth != world_.device().screenWidth ||
                   drawList_.screenHeight != world_.device().screenHeight ||
                   drawList_.canvases.size() != layers_.size();
    drawList_.screenWidth = world_.device().screenWidth;
    drawList_.screenHeight = world_.device().screenHeight;
    drawList_.canvases.resize(layers_.size());
    for (size_t li = 0; li < layers_.size(); ++li) {
        const Layer& layer = layers_[li];
        const Canvas& c = *layer.canvas;
        UiCanvasDraw& cd = drawList_.canvases[li];
        const float scale = c.scaleFactor(drawList_.screenWidth, drawList_.screenHeight);
        const ViewCamera* camera = c.usesCamera() ? c.camera.get() : nullptr;
        changed = changed || cd.object != &c.object() || cd.renderMode != c.renderMode ||
                  cd.sortingOrder != c.sortingOrder || cd.scaleFactor != scale || cd.camera != camera;
        cd.object = &c.object();
        cd.renderMode = c.renderMode;
        cd.sortingOrder = c.sortingOrder;
        cd.scaleFactor = scale;
        cd.camera = camera;
        const bool onScreen = !(c.renderMode == CanvasRenderMode::WorldSpace && !c.camera);
        size_t n = 0;
        for (const Element& e : layer.elements) {
            UiGraphic& g = *e.graphic;
            if (g.rebuildIfNeeded(e.rect.size)) ++rebuilds_;
            if (e.group.alpha <= 0) continue;
            const bool fresh = n == cd.items.size();
            UiDrawItem& item = fresh ? cd.items.emplace_back() : cd.items[n];
            ++n;
            std::shared_ptr<const Texture> texture = g.mainTexture();
            // The item of the last frame is kept when nothing in it changed. The mesh is new at every
            // build and the item holds the old one, so the same mesh means the same graphic as built
            // then (its text and style included).
            const bool same = !fresh && item.mesh == g.mesh() && item.object == &g.object() &&
                              item.texture == texture && item.color == g.color &&
                              item.alpha == e.group.alpha && item.rect.min == e.rect.min &&
                              item.rect.size == e.rect.size && item.localToWorld == e.localToWorld;
            if (same) {
                // A camera may move on its own: its screen rectangles are found again.
                if (onScreen && layer.camera)
                    item.screenRect = UiRect::screenRect(e.localToWorld, e.rect, layer.camera);
                continue;
            }
            changed = true;
            item.object = &g.object();
            item.localToWorld = e.localToWorld;
            item.rect = e.rect;
            item.screenRect = onScreen ? UiRect::screenRect(e.localToWorld, e.rect, layer.camera) : Rect{};
            item.mesh = g.mesh();
            item.texture = std::move(texture);
            item.color = g.color;
            item.alpha = e.group.alpha;
            item.revision = g.revision();
            if (e.isText) {
                const auto* t = static_cast<const UiText*>(&g);
                item.text =
                    UiTextDraw{t->text, t->fontSize, t->font, t->alignment, t->lineSpacing, t->outline};
            } else {
                item.text.reset();
            }
        }
        if (n != cd.items.size()) {
            changed = true;
            cd.items.resize(n);
        }
    }
    if (changed) ++drawRevision_;
    return drawList_;
}

}  // namespace gg

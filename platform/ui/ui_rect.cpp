/*
 * Works out where an element's rectangle lies and converts between screen points and its local
 * units. Sizes are not stored but computed on demand, each rectangle asking its parent's, up to
 * one that a canvas drives or that has no parent rectangle. Position lives in the object's
 * transform; anchorRef_ holds the reference point last seen, and sync shifts the object by however
 * far that point has moved. Since this state is mutable, const methods that sync can move the
 * object. Hit tests use the static conversions, which need only a matrix.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/view_camera.h"

namespace gg {

// Has an effect only if the parent already has a rectangle; otherwise placing waits for a later
// sync or layout.
void UiRect::created() {
    sync();
}

// The cached parent is only compared as an address here, and the component counts stand in for a
// fresh look-up. A replacement that keeps the counts equal has to go through forgetLinks.
const UiRect::Links& UiRect::links() const {
    const SceneObject* p = object().parent();
    const size_t own = object().components().size(), up = p ? p->components().size() : 0;
    if (links_.valid && links_.parent == p && links_.parentComponents == up && links_.ownComponents == own)
        return links_;
    links_.parent = p;
    links_.parentComponents = up;
    links_.ownComponents = own;
    links_.parentRect = Ref<UiRect>(p ? p->getComponent<UiRect>() : nullptr);
    links_.canvas = Ref<Canvas>(object().getComponent<Canvas>());
    links_.valid = true;
    return links_;
}

bool UiRect::drivenByCanvas() const {
    return drivenBy(links().canvas.get());
}

// World-space canvases and canvases nested in another one keep their own anchors and size delta.
bool UiRect::drivenBy(const Canvas* c) {
    return c && c->renderMode != CanvasRenderMode::WorldSpace && c->isRoot();
}

bool UiRect::isAnchored() const {
    // One look at the links: the layout asks this of every element every frame.
    const Links& l = links();
    return l.parentRect.get() && !drivenBy(l.canvas.get());
}

UiRect::Frame UiRect::parentFrame() const {
    const UiRect* pr = parentRect();
    // An empty frame makes sizeIn return the size delta alone.
    if (!pr) return {};
    const UiLocalRect r = pr->rect();
    return {r.min, r.size};
}

UiLocalRect UiRect::rect() const {
    vec2 s;
    if (drivenByCanvas())
        s = links().canvas->size();
    else
        s = sizeIn(parentFrame());
    // The origin is the pivot, so a 200 by 100 rectangle with pivot (0.5, 0.5) starts at (-100,
    // -50).
    return {-pivot * s, s};
}

void UiRect::writeLocalXY(vec2 xy) const {
    const vec3 p = object().localPosition();
    if (p.x != xy.x || p.y != xy.y) object().setLocalPosition(vec3(xy, p.z));
}

void UiRect::sync() const {
    anchor(parentFrame());
}

void UiRect::anchor(const Frame& parent) const {
    if (isAnchored()) anchorAnchored(parent);
}

void UiRect::anchorAnchored(const Frame& parent) const {
    const vec2 ref = referenceIn(parent);
    SceneObject* const p = object().parent();
    const bool sameParent = refParent_.get() == p;
    // The first placement overwrites the object's x and y, whatever they were.
    if (!placed_) {
        writeLocalXY(ref + initialAnchoredPosition);
        placed_ = true;
    } else if (sameParent && ref != anchorRef_) {
        // Adds only the reference's movement: if it goes from 100 to 150 while the object is at
        // 120, the object moves to 170 and stays 20 away. Under a new parent this is skipped, as
        // the two references lie in different frames.
        writeLocalXY(vec2(object().localPosition()) + (ref - anchorRef_));
    }
    // Must come after the shift, which needs the old reference.
    anchorRef_ = ref;
    // Taken only when it changed: copying a reference every frame costs more than the rest.
    if (!sameParent) refParent_ = Ref<SceneObject>(p);
}

vec2 UiRect::anchoredPosition() const {
    const vec2 local(object().localPosition());
    if (!isAnchored()) return local;
    sync();
    return local - anchorRef_;
}

void UiRect::setAnchoredPosition(vec2 p) {
    if (!isAnchored()) {
        writeLocalXY(p);
        return;
    }
    // Syncing first brings anchorRef_ up to date and uses up the first placement, which would
    // otherwise overwrite the position written below.
    sync();
    writeLocalXY(anchorRef_ + p);
}

void UiRect::setAnchoredX(float x) {
    setAnchoredPosition({x, anchoredPosition().y});
}
void UiRect::setAnchoredY(float y) {
    setAnchoredPosition({anchoredPosition().x, y});
}

vec2 UiRect::offsetMin() const {
    return anchoredPosition() - sizeDelta * pivot;
}
vec2 UiRect::offsetMax() const {
    return anchoredPosition() + sizeDelta * (vec2(1.0f) - pivot);
}

// Both reads come before sizeDelta changes, since the offsets depend on it. With pivot 0.5, size
// delta 100 and anchored position 0 the corners are at -50 and 50; setting -30 gives a shift of
// 20, a size delta of 80 and a position of 10, so the upper corner stays at 50.
void UiRect::setOffsetMin(vec2 v) {
    const vec2 shift = v - offsetMin();
    const vec2 anchored = anchoredPosition();
    sizeDelta -= shift;
    setAnchoredPosition(anchored + shift * (vec2(1.0f) - pivot));
}

// The pivot moves by its own share of the growth: not at all with pivot 0, by the full shift with
// pivot 1.
void UiRect::setOffsetMax(vec2 v) {
    const vec2 shift = v - offsetMax();
    const vec2 anchored = anchoredPosition();
    sizeDelta += shift;
    setAnchoredPosition(anchored + shift * pivot);
}

// In a parent 400 wide with anchors 0 and 1, a width of 300 stores -100. The width holds for the
// parent's present size only, and a rectangle driven by a canvas ignores it.
void UiRect::setWidth(float w) {
    sizeDelta.x = w - parentFrame().size.x * (anchorMax.x - anchorMin.x);
}
void UiRect::setHeight(float h) {
    sizeDelta.y = h - parentFrame().size.y * (anchorMax.y - anchorMin.y);
}

vec3 UiRect::localScale() const {
    return object().localScale();
}
void UiRect::setLocalScale(const vec3& s) {
    object().setLocalScale(s);
}
vec3 UiRect::worldPosition() const {
    return object().position();
}
void UiRect::setWorldPosition(const vec3& p) {
    object().setPosition(p);
}

Canvas* UiRect::canvas() const {
    return object().getComponentInParent<Canvas>();
}

std::optional<vec2> UiRect::screenToLocal(vec2 screenPoint, const ViewCamera* eventCamera) const {
    return screenToLocal(object().localToWorld(), screenPoint, eventCamera);
}

std::optional<vec2> UiRect::screenToLocal(const glm::mat4& m, vec2 screenPoint,
                                          const ViewCamera* eventCamera) {
    const ViewRay ray = screenRay(eventCamera, screenPoint);
    const vec3 origin(m[3]), ax(m[0]), ay(m[1]);
    // The plane is spanned by the element's x and y axes, so a zero z scale does not matter.
    const vec3 normal = glm::cross(ax, ay);
    const float denom = glm::dot(normal, ray.direction);
    // The first test catches axes that are zero or parallel, the second a ray running along the
    // plane; either would lead to a division by nearly zero.
    if (glm::dot(normal, normal) < 1e-20f || std::abs(denom) < 1e-12f) return std::nullopt;
    const float t = glm::dot(normal, origin - ray.origin) / denom;
    // A plane behind the ray's start is a miss, unless the ray counts in both directions.
    if (t < 0.0f && !ray.bothWays) return std::nullopt;
    const vec3 d = ray.origin + t * ray.direction - origin;
    // Solve d = u * ax + v * ay; the axes need not be orthogonal (a rotated child of a squashed parent).
    const float a11 = glm::dot(ax, ax), a12 = glm::dot(ax, ay), a22 = glm::dot(ay, ay);
    const float b1 = glm::dot(ax, d), b2 = glm::dot(ay, d);
    // With axes (2,0,0) and (0,2,0) and d = (6,4,0) the determinant is 16 and the result (3, 2):
    // world distances divided by the element's scale.
    const float det = a11 * a22 - a12 * a12;
    if (std::abs(det) < 1e-20f) return std::nullopt;
    return vec2((b1 * a22 - b2 * a12) / det, (a11 * b2 - a12 * b1) / det);
}

std::optional<vec2> UiRect::screenToLocal(vec2 screenPoint) const {
    Canvas* c = canvas();
    // Takes the camera from the root canvas, so elements under a nested canvas use the same one.
    return screenToLocal(screenPoint, c ? c->rootCanvas()->eventCamera() : nullptr);
}

vec2 UiRect::localToScreen(vec2 localPoint, const ViewCamera* eventCamera) const {
    const vec3 world = object().transformPoint(vec3(localPoint, 0.0f));
    // Without a camera, world x and y are taken as pixels.
    return eventCamera ? vec2(eventCamera->worldToScreen(world)) : vec2(world);
}

bool UiRect::containsScreenPoint(vec2 screenPoint, const ViewCamera* eventCamera) const {
    const auto local = screenToLocal(screenPoint, eventCamera);
    return local && rect().contains(*local);
}

Rect UiRect::screenRect(const ViewCamera* eventCamera) const {
    return screenRect(object().localToWorld(), rect(), eventCamera);
}

// Bounds of the four projected corners, so a rotated element gets a box larger than itself.
Rect UiRect::screenRect(const glm::mat4& m, const UiLocalRect& r, const ViewCamera* eventCamera) {
    const vec2 corners[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const vec2& c : corners) {
        const vec3 world(m * vec4(c, 0.0f, 1.0f));
        const vec2 s = eventCamera ? vec2(eventCamera->worldToScreen(world)) : vec2(world);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The key "anchoredPosition" fills the initial value, which is read only at the first placement;
// changing that field later does not move the element.
GG_REGISTER(UiRect, Behaviour, "UiRect") {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("anchoredPosition", &UiRect::initialAnchoredPosition);
}

}  // namespace gg

/*
 * Builds a disc or ring mesh and keeps its rim points, which hit testing then uses, so clicks
 * follow the shape last built rather than the current field values. A snapshot of the shape's
 * settings tells whether that mesh is out of date. Rim points and clicks are compared directly,
 * both in the element's local space with the pivot at the origin.
 */
#include "game/capture/circle_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

GG_REGISTER(CircleImage, BaseImage, "CircleImage") {
    t.field("fillPercent", &CircleImage::fillPercent)
        .field("fill", &CircleImage::fill)
        .field("thickness", &CircleImage::thickness)
        .field("segements", &CircleImage::segements);
}

void CircleImage::everyFrame() {
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires ordered
    // bounds. At width 100 a thickness of 80 becomes 50.
    thickness = std::clamp(thickness, 0.0f, std::max(uiRect().width() * 0.5f, 0.0f));
}

void CircleImage::buildMesh(UiMeshBuilder& builder) {
    builder.clear();
    // Emptied before the early return below, so a picture without a single slice takes no hits
    // instead of keeping the old rims.
    innerVertices.clear();
    outterVertices.clear();
    const UiRect& rect = uiRect();
    const float w = rect.width(), h = rect.height(), px = rect.pivot.x;
    // With segements 0 this is no usable angle, but the return below comes before its first use.
    const float delta = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segements);
    // In single precision, as the shape was designed (10 x 0.7 gives 7 slices); NaN gives none and
    // absurd counts are capped rather than overflowing.
    const float slices = static_cast<float>(segements) * fillPercent;
    const int n = !(slices >= 1) ? 0 : slices >= kMaxSlices ? kMaxSlices : static_cast<int>(slices);
    // The closing triangles name vertex 1 and the last ones: without a slice there is nothing to close.
    if (segements < 1 || n < 1) return;
    const float outer = w * px;
    const float inner = w * px - thickness;

    const auto& picture = overrideSprite();
    const SpriteRect uvRect = picture ? picture->outerUv() : SpriteRect{};
    const vec2 centre((uvRect.xMin() + uvRect.xMax()) / 2, (uvRect.yMin() + uvRect.yMax()) / 2);
    // Maps the pivot to the middle of the picture's UV rectangle: with width 100 and u from 0 to
    // 1, x = 50 gives 0.5 + 50 / 100 = 1. A zero side gets scale 0 to avoid dividing by it.
    const vec2 scale(w != 0 ? (uvRect.xMax() - uvRect.xMin()) / w : 0,
                     h != 0 ? (uvRect.yMax() - uvRect.yMin()) / h : 0);
    auto add = [&](vec2 p) { return builder.addVertex(p, color, centre + p * scale); };
    auto at = [&](float radius, int k) {
        const float angle = delta * static_cast<float>(k);
        return vec2(radius * std::cos(angle), radius * std::sin(angle));
    };
    const bool whole = fillPercent == 1.0f;

    if (fill) {
        // The centre takes vertex 0, so rim point k becomes vertex k + 1. For n = 4 the triangles
        // are (1, 0, 2), (2, 0, 3), (3, 0, 4) and, for a full circle, (4, 0, 1).
        add(vec2(0.0f));
        for (int k = 0; k < n; ++k) {
            const vec2 p = at(outer, k);
            add(p);
            outterVertices.emplace_back(p, 0.0f);
        }
        for (int k = 1; k < n; ++k) builder.addTriangle(k, 0, k + 1);
        if (whole) builder.addTriangle(n, 0, 1);
        return;
    }
    for (int k = 0; k < n; ++k) {
        const vec2 pi = at(inner, k);
        add(pi);
        innerVertices.emplace_back(pi, 0.0f);
        const vec2 po = at(outer, k);
        add(po);
        outterVertices.emplace_back(po, 0.0f);
    }
    // For n = 3 the first quad is (1, 0, 3) and (0, 2, 3), the second (3, 2, 5) and (2, 4, 5); a
    // full ring closes with (5, 4, 1) and (4, 0, 1).
    for (int k = 0; k + 1 < n; ++k) {
        const int v = 2 * k;
        builder.addTriangle(v + 1, v, v + 3);
        builder.addTriangle(v, v + 2, v + 3);
    }
    if (whole) {
        builder.addTriangle(2 * n - 1, 2 * n - 2, 1);
        builder.addTriangle(2 * n - 2, 0, 1);
    }
}

bool CircleImage::hitTest(vec2 screenPoint, const ViewCamera* eventCamera) const {
    if (!overrideSprite()) return true;
    const std::optional<vec2> local = uiRect().screenToLocal(screenPoint, eventCamera);
    // A screen point that has no local position counts as a miss.
    return local && Contains(*local, outterVertices, innerVertices);
}

bool CircleImage::Contains(vec2 p, const std::vector<vec3>& outterVertices,
                           const std::vector<vec3>& innerVertices) {
    // In the hole the ray crosses each rim once, 2 in all, a miss. Between the rims it crosses the
    // outer one once and the inner one 0 or 2 times, so the sum is odd. A disc's empty inner list
    // adds nothing.
    int crossNumber = 0;
    RayCrossing(p, innerVertices, crossNumber);
    RayCrossing(p, outterVertices, crossNumber);
    return crossNumber % 2 == 1;
}

void CircleImage::RayCrossing(vec2 p, const std::vector<vec3>& vertices, int& crossNumber) {
    const size_t count = vertices.size();
    for (size_t i = 0; i < count; ++i) {
        const vec3& p1 = vertices[i];
        const vec3& p2 = vertices[(i + 1) % count];
        // Each edge includes its lower end and excludes its upper one, so a corner level with p is
        // not counted twice when the outline passes through it. Horizontal edges match neither
        // case, which keeps the division below from having a zero divisor.
        if ((p1.y <= p.y && p.y < p2.y) || (p.y < p1.y && p2.y <= p.y)) {
            const float edgeX = p1.x + (p2.x - p1.x) * (p.y - p1.y) / (p2.y - p1.y);
            if (p.x < edgeX) ++crossNumber;
        }
    }
}

bool CircleImage::contentChanged() const {
    // Written as a negated ==, so a NaN setting counts as changed at each check. The picture is
    // compared by address, not by content.
    return !(shape() == built_);
}

void CircleImage::rememberContent() {
    built_ = shape();
}

}  // namespace gallop

/*
 * Turns the image's fields into vertices and triangles, and decides when that has to happen again.
 * buildMesh takes one of three ways: the standard rectangle when nothing is styled, a plain quad
 * with graded colours for a sprite with neither shape nor border, or a quad that carries shape
 * parameters for the shader. A shadow, if there is one, goes into the same mesh ahead of the
 * element. rememberContent keeps a copy of the sprite pointer and the style, and contentChanged
 * compares the current fields with it, so writing a public field directly is noticed too.
 */
#include "platform/ui/ui_image.h"

#include "platform/core/field_codec.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace gg {

GG_ENUM(UiShapeKind, {"None", 0}, {"RoundedRect", 1}, {"Circle", 2}, {"Star", 3});

void UiImage::setSprite(std::shared_ptr<const Sprite> s) {
    if (s == sprite) return;
    sprite = std::move(s);
    markAllDirty();
}

std::shared_ptr<const Texture> UiImage::mainTexture() const {
    return sprite ? sprite->texture() : Texture::white();
}

// A ratio, not a density: a sprite at 200 on a canvas whose reference is 100 gives 2, so a picture
// 300 pixels wide prefers 150 units in layoutValues.
float UiImage::pixelsPerUnit() const {
    const float spritePpu = sprite ? sprite->pixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
    const Canvas* c = canvas();
    const float referencePpu = c ? c->referencePixelsPerUnit : 100.0f;
    return spritePpu / referencePpu;
}

UiLayoutValues UiImage::layoutValues() const {
    UiLayoutValues v;
    if (sprite) {
        const vec2 s = sprite->size() / pixelsPerUnit();
        v.preferredWidth = s.x;
        v.preferredHeight = s.y;
    }
    return v;
}

// A gradient counts with either sign, while border and shadow count only above 0. Colours,
// cornerRadius and innerRatio do not style an element by themselves.
bool UiImage::styled() const {
    return shape != UiShapeKind::None || borderWidth > 0 || gradient != 0 || shadowSize > 0;
}

// The values follow the order of Style's members. Several neighbours are floats, so a swapped pair
// would still compile, and a member left out here would escape contentChanged.
UiImage::Style UiImage::style() const {
    return {shape,    cornerRadius, innerRatio,  borderWidth, borderColor,
            gradient, shadowSize,   shadowColor, shadowOffset};
}

bool UiImage::contentChanged() const {
    return builtSprite_ != sprite || !(builtStyle_ == style());
}

void UiImage::rememberContent() {
    builtSprite_ = sprite;
    builtStyle_ = style();
}

namespace {

// The sign picks white or black and the size, capped at 1, says how far: a channel of 0.4 becomes
// 0.7 for 0.5 and 0.2 for -0.5. Alpha stays, and 0 returns the colour unchanged.
Color towards(const Color& c, float amount) {
    const float t = std::min(std::abs(amount), 1.0f);
    const float to = amount > 0 ? 1.0f : 0.0f;
    return {c.r + (to - c.r) * t, c.g + (to - c.g) * t, c.b + (to - c.b) * t, c.a};
}

}  // namespace

// One quad over the rectangle grown by `grow` and moved by `offset`, carrying the shape in the
// rectangle's own frame so the shader cuts it out there.
void UiImage::addShaped(UiMeshBuilder& b, const UiLocalRect& r, vec2 offset, float grow, float softness,
                        const Color& bottom, const Color& top, bool withBorder) const {
    const SpriteRect uv = sprite ? sprite->outerUv() : SpriteRect{0, 0, 1, 1};
    const vec2 centre = r.center() + offset;
    const vec2 half = r.size * 0.5f;
    const vec2 outer = half + vec2(grow);
    UiShapeVertex s;
    // Kind None would leave the quad uncut, so an element with only a border, shadow or gradient
    // is drawn as a rounded rectangle.
    s.kind = shape == UiShapeKind::None ? UiShapeKind::RoundedRect : shape;
    // The ungrown half size: the shape keeps its true extents, and grow only adds room around it
    // for the shader to draw in.
    s.halfSize = half;
    s.corner = s.kind == UiShapeKind::Star ? innerRatio : cornerRadius;
    s.softness = softness;
    if (withBorder) {
        s.border = borderWidth;
        s.borderColor = borderColor;
    }
    // Indices count from here because a shadow quad may already be in the builder.
    const int first = b.vertexCount();
    const vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const vec2& k : corners) {
        s.local = k * outer;
        // Texture coordinates follow the grown quad, so the picture keeps its place inside it.
        const vec2 t = (k * outer / glm::max(half, vec2(1e-4f))) * 0.5f + 0.5f;
        // In the grown margin t leaves 0..1: a half width of 50 grown to 60 gives -0.1 to 1.1.
        const vec2 at{uv.xMin() + t.x * (uv.xMax() - uv.xMin()), uv.yMin() + t.y * (uv.yMax() - uv.yMin())};
        b.addVertex(centre + k * outer, k.y > 0 ? top : bottom, at, s);
    }
    b.addTriangle(first, first + 1, first + 2);
    b.addTriangle(first + 2, first + 3, first);
}

void UiImage::buildMesh(UiMeshBuilder& builder) {
    builder.clear();
    const SpriteRect uv = sprite ? sprite->outerUv() : SpriteRect{0, 0, 1, 1};
    if (!styled()) {
        addRectangle(builder, uv);
        return;
    }
    const UiLocalRect r = buildRect();
    // Added first, so that its triangles come before the element's and the element covers them.
    if (shadowSize > 0 && shadowColor.a > 0) {
        Color shade = shadowColor;
        // The shadow fades with the element: a colour alpha of 0.5 halves a shadow alpha of 0.25
        // to 0.125.
        shade.a *= color.a;
        if (sprite) {
            // The picture's silhouette, moved: a soft shape would not follow its outline.
            const int first = builder.vertexCount();
            const vec2 o = shadowOffset;
            builder.addVertex(vec2(r.min.x, r.min.y) + o, shade, {uv.xMin(), uv.yMin()});
            builder.addVertex(vec2(r.min.x, r.max().y) + o, shade, {uv.xMin(), uv.yMax()});
            builder.addVertex(vec2(r.max().x, r.max().y) + o, shade, {uv.xMax(), uv.yMax()});
            builder.addVertex(vec2(r.max().x, r.min.y) + o, shade, {uv.xMax(), uv.yMin()});
            builder.addTriangle(first, first + 1, first + 2);
            builder.addTriangle(first + 2, first + 3, first);
        } else {
            // The same value serves as grow and softness, so the quad reaches as far out as the
            // fade.
            addShaped(builder, r, shadowOffset, shadowSize, shadowSize, shade, shade, false);
        }
    }
    // Also reached with a shadow alone; the gradient is then 0 and both edges get the same colour.
    if (sprite && shape == UiShapeKind::None && borderWidth <= 0) {
        // A picture with a gradient only: its own outline, the colours graded.
        const Color top = towards(color, gradient);
        const int first = builder.vertexCount();
        builder.addVertex(vec2(r.min.x, r.min.y), color, {uv.xMin(), uv.yMin()});
        builder.addVertex(vec2(r.min.x, r.max().y), top, {uv.xMin(), uv.yMax()});
        builder.addVertex(vec2(r.max().x, r.max().y), top, {uv.xMax(), uv.yMax()});
        builder.addVertex(vec2(r.max().x, r.min.y), color, {uv.xMax(), uv.yMin()});
        builder.addTriangle(first, first + 1, first + 2);
        builder.addTriangle(first + 2, first + 3, first);
        return;
    }
    addShaped(builder, r, vec2(0.0f), 1.0f, 0.0f, color, towards(color, gradient), true);
}

// Goes through the rectangle's setters, which allow for stretched anchors, and uses the current
// canvas's reference density; a later change of either is not followed.
void UiImage::setNativeSize() {
    const UiLayoutValues v = layoutValues();
    UiRect& r = uiRect();
    r.setWidth(v.preferredWidth);
    r.setHeight(v.preferredHeight);
}

GG_REGISTER(UiImage, UiGraphic, "UiImage") {
    t.field("sprite", &UiImage::sprite)
        .field("shape", &UiImage::shape)
        .field("cornerRadius", &UiImage::cornerRadius)
        .field("innerRatio", &UiImage::innerRatio)
        .field("borderWidth", &UiImage::borderWidth)
        .field("borderColor", &UiImage::borderColor)
        .field("gradient", &UiImage::gradient)
        .field("shadowSize", &UiImage::shadowSize)
        .field("shadowColor", &UiImage::shadowColor)
        .field("shadowOffset", &UiImage::shadowOffset);
}

}  // namespace gg

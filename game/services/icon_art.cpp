/*
 * Paints a fixed set of icons from simple shapes and hands them out as cached sprites or fresh
 * textures. The drawing functions lay shapes on a PicturePainter from back to front, in units of
 * 0..1 where a larger y is higher. Draw and CoinSpin turn a request into a cache key and a paint
 * function; besides the painter, that function receives just the key's id, so the id must hold
 * whatever the picture depends on apart from its size. Names resolve through the same table that
 * holds the drawing functions, and IconImage uses them to set a sprite at creation.
 */
#include "game/services/icon_art.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "game/framework/game_namespace.h"
#include "game/services/art_cache.h"
#include "game/services/picture_painter.h"
#include "game/services/service_error.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_image.h"

namespace gallop {

namespace {

// Splits 0xRRGGBB into channels of 0..1: 0xE6405A becomes 230 / 255, 64 / 255 and 90 / 255, about
// 0.90, 0.25 and 0.35.
Color hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

const Color kInk = hex(0x5C4590);
const Color kBadge = hex(0xFFEEF7);
const Color kWhite = hex(0xFFFFFF);
const Color kRed = hex(0xE6405A);

// A coin turned so that its face shows `facing` of its width (1 faces the viewer, 0 is edge on).
void coin(PicturePainter& p, float facing) {
    // The floor keeps an edge-on coin visible as a sliver: facing 1 gives 0.46, and below about
    // 0.13 the width stays at 0.06.
    const float w = std::max(0.06f, 0.46f * facing);
    p.ellipse({0.5f, 0.46f}, {w, 0.44f}, hex(0xC98A1B));                            // the rim below
    p.ellipse({0.5f, 0.5f}, {w, 0.45f}, hex(0xE8A823));                             // the edge
    p.ellipse({0.5f, 0.5f}, {w * 0.8f, 0.36f}, hex(0xFFD84A));                      // the face
    // The stamp does not narrow with the coin, so it is left out once the face is too thin for it:
    // at 0.35 the face reaches only 0.46 * 0.35 * 0.8 = 0.13 from the centre, the stamp 0.2.
    if (facing > 0.35f) p.star({0.5f, 0.49f}, 0.2f, 0.09f, 5, hex(0xF2B52C));       // the stamp
    p.ellipse({0.5f - w * 0.35f, 0.7f}, {w * 0.22f, 0.09f}, hex(0xFFFFFF, 0.65f));  // the shine
}

void gift(PicturePainter& p) {
    p.rect({0.16f, 0.08f}, {0.84f, 0.58f}, hex(0xFF6FA3));
    p.rect({0.1f, 0.54f}, {0.9f, 0.7f}, hex(0xFF8FB8));
    p.rect({0.16f, 0.5f}, {0.84f, 0.54f}, hex(0xE0507F));  // the lid's shadow
    p.rect({0.44f, 0.08f}, {0.56f, 0.7f}, hex(0xFFE36E));
    p.ellipse({0.36f, 0.8f}, {0.14f, 0.09f}, hex(0xFFD23F))
        .ellipse({0.64f, 0.8f}, {0.14f, 0.09f}, hex(0xFFD23F));
    p.ellipse({0.36f, 0.8f}, {0.06f, 0.04f}, hex(0xE8A823))
        .ellipse({0.64f, 0.8f}, {0.06f, 0.04f}, hex(0xE8A823));
    p.circle({0.5f, 0.75f}, 0.07f, hex(0xFFE36E));
}

void star(PicturePainter& p, bool filled) {
    if (filled) {
        p.star({0.5f, 0.47f}, 0.47f, 0.21f, 5, hex(0xF2B52C));
        p.star({0.5f, 0.49f}, 0.4f, 0.18f, 5, hex(0xFFD84A));
        p.star({0.45f, 0.56f}, 0.14f, 0.06f, 5, hex(0xFFF2A8));
    } else {
        p.star({0.5f, 0.47f}, 0.47f, 0.21f, 5, hex(0xB9AED0));
        p.star({0.5f, 0.49f}, 0.38f, 0.17f, 5, hex(0xE4DDF0));
    }
}

void tick(PicturePainter& p) {
    p.circle({0.5f, 0.5f}, 0.47f, hex(0x5FB85A)).circle({0.5f, 0.53f}, 0.42f, hex(0x7BC96F));
    p.line({0.27f, 0.52f}, {0.43f, 0.34f}, 0.11f, kWhite).line({0.43f, 0.34f}, {0.75f, 0.68f}, 0.11f, kWhite);
}

void speaker(PicturePainter& p, bool on) {
    p.circle({0.5f, 0.5f}, 0.48f, kBadge);
    p.rect({0.18f, 0.4f}, {0.32f, 0.6f}, kInk);
    p.polygon({{0.3f, 0.4f}, {0.3f, 0.6f}, {0.5f, 0.76f}, {0.5f, 0.24f}}, kInk);
    if (on) {
        // Each wave takes two arcs because a ring compares angles in 0..360 and cannot span the 0
        // degree ray in one piece: 0..55 and 305..360 together open 55 degrees to either side of
        // it.
        p.arc({0.5f, 0.5f}, 0.17f, 0.12f, 0, 55, kInk).arc({0.5f, 0.5f}, 0.17f, 0.12f, 305, 360, kInk);
        p.arc({0.5f, 0.5f}, 0.29f, 0.24f, 0, 50, kInk).arc({0.5f, 0.5f}, 0.29f, 0.24f, 310, 360, kInk);
    } else {
        p.line({0.6f, 0.38f}, {0.82f, 0.62f}, 0.07f, kRed).line({0.6f, 0.62f}, {0.82f, 0.38f}, 0.07f, kRed);
    }
}

void vibration(PicturePainter& p, bool on) {
    p.circle({0.5f, 0.5f}, 0.48f, kBadge);
    p.rect({0.37f, 0.2f}, {0.63f, 0.8f}, kInk);
    p.rect({0.41f, 0.3f}, {0.59f, 0.72f}, hex(0xB9E3FF));
    p.circle({0.5f, 0.25f}, 0.025f, kBadge);
    if (on) {
        for (float s : {-1.0f, 1.0f}) {
            // The sign mirrors one zigzag about the middle: x and x2 are 0.3 and 0.23 on the left,
            // 0.7 and 0.77 on the right.
            const float x = 0.5f + s * 0.2f, x2 = 0.5f + s * 0.27f;
            p.line({x, 0.62f}, {x2, 0.55f}, 0.045f, kInk).line({x2, 0.55f}, {x, 0.48f}, 0.045f, kInk);
            p.line({x, 0.48f}, {x2, 0.41f}, 0.045f, kInk);
        }
    } else {
        p.line({0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f, kRed);
    }
}

void closeIcon(PicturePainter& p) {
    p.circle({0.5f, 0.5f}, 0.47f, hex(0xE0507F)).circle({0.5f, 0.53f}, 0.42f, hex(0xFF6F91));
    p.line({0.33f, 0.36f}, {0.67f, 0.7f}, 0.11f, kWhite).line({0.33f, 0.7f}, {0.67f, 0.36f}, 0.11f, kWhite);
}

void video(PicturePainter& p) {
    p.rect({0.08f, 0.24f}, {0.68f, 0.76f}, hex(0x9B59D0));
    p.polygon({{0.66f, 0.5f}, {0.93f, 0.74f}, {0.93f, 0.26f}}, hex(0xB46BDB));
    p.polygon({{0.3f, 0.36f}, {0.3f, 0.64f}, {0.52f, 0.5f}}, kWhite);
}

void lock(PicturePainter& p) {
    p.arc({0.5f, 0.56f}, 0.25f, 0.16f, 0, 180, hex(0x9A8FB0));
    // These lengthen the legs of the arc, so their widths must match its band: radii 0.16 and 0.25
    // around x = 0.5 end at 0.25..0.34 and 0.66..0.75. The body, drawn next, covers their lower
    // ends.
    p.rect({0.25f, 0.52f}, {0.34f, 0.58f}, hex(0x9A8FB0)).rect({0.66f, 0.52f}, {0.75f, 0.58f}, hex(0x9A8FB0));
    p.rect({0.18f, 0.08f}, {0.82f, 0.56f}, hex(0xE8A823));
    p.rect({0.18f, 0.12f}, {0.82f, 0.56f}, hex(0xFFC94A));
    p.circle({0.5f, 0.38f}, 0.07f, kInk);
    p.polygon({{0.46f, 0.36f}, {0.54f, 0.36f}, {0.56f, 0.18f}, {0.44f, 0.18f}}, kInk);
}

void retry(PicturePainter& p) {
    p.circle({0.5f, 0.5f}, 0.47f, hex(0xE8892B)).circle({0.5f, 0.53f}, 0.42f, hex(0xFFA94D));
    p.arc({0.5f, 0.5f}, 0.27f, 0.17f, 60, 360, kWhite);
    // The arrowhead belongs to the arc above: 60 degrees is where that starts, and 0.22 is the
    // middle of its band, (0.27 + 0.17) / 2. That puts `tip` near (0.61, 0.69); a change to the
    // arc has to be repeated here.
    const float a = glm::radians(60.0f);
    const vec2 tip = vec2(0.5f) + 0.22f * vec2(std::cos(a), std::sin(a));
    p.polygon({tip + vec2(-0.14f, 0.02f), tip + vec2(0.1f, 0.14f), tip + vec2(0.08f, -0.14f)}, kWhite);
}

void next(PicturePainter& p) {
    p.circle({0.5f, 0.5f}, 0.47f, hex(0x5FB85A)).circle({0.5f, 0.53f}, 0.42f, hex(0x7BC96F));
    p.rect({0.26f, 0.44f}, {0.56f, 0.58f}, kWhite);
    p.polygon({{0.5f, 0.3f}, {0.5f, 0.72f}, {0.76f, 0.51f}}, kWhite);
}

void rate(PicturePainter& p) {
    p.circle({0.5f, 0.5f}, 0.47f, hex(0xE0507F)).circle({0.5f, 0.53f}, 0.42f, hex(0xFF8FB8));
    p.star({0.5f, 0.5f}, 0.3f, 0.13f, 5, hex(0xFFD84A));
}

struct Entry {
    const char* name;
    void (*draw)(PicturePainter&);
};
// Indexed by the value of Icon, so entries must stand in the enum's order; a new icon needs its
// place in both and a larger count. The lambdas capture nothing, which lets them convert to the
// plain function pointer.
constexpr std::array<Entry, 15> kIcons{{
    {"Coin", [](PicturePainter& p) { coin(p, 1.0f); }},
    {"Gift", gift},
    {"StarFilled", [](PicturePainter& p) { star(p, true); }},
    {"StarEmpty", [](PicturePainter& p) { star(p, false); }},
    {"Tick", tick},
    {"SpeakerOn", [](PicturePainter& p) { speaker(p, true); }},
    {"SpeakerOff", [](PicturePainter& p) { speaker(p, false); }},
    {"VibrationOn", [](PicturePainter& p) { vibration(p, true); }},
    {"VibrationOff", [](PicturePainter& p) { vibration(p, false); }},
    {"Close", closeIcon},
    {"Video", video},
    {"Lock", lock},
    {"Retry", retry},
    {"Next", next},
    {"Rate", rate},
}};

// Lets a float serve as the integer id of a cache key without rounding; paintCoin copies the bits
// back. 1.0f becomes 0x3F800000.
std::uint32_t bitsOf(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float facingOf(int frame) {
    // Wraps negative frames too: -1 % 8 is -1 in C++, and adding 8 before the second remainder
    // gives 7.
    const int f = ((frame % IconArt::kCoinSpinFrames) + IconArt::kCoinSpinFrames) % IconArt::kCoinSpinFrames;
    // The absolute value makes the back look like the front: frames 0 to 4 give about 1, 0.71, 0,
    // 0.71 and 1.
    return std::abs(std::cos(glm::two_pi<float>() * f / IconArt::kCoinSpinFrames));
}

// Icons by number; the coin's pictures by how much of its face shows (the bits of that float), which
// is all they depend on: the coin icon is the spin's first frame, and turns a quarter apart look alike.
void paintIcon(PicturePainter& p, std::uint32_t icon) {
    // No range check is needed here, because Draw and Paint both build the key first and keyOf
    // throws for a number outside the table.
    kIcons[icon].draw(p);
}
void paintCoin(PicturePainter& p, std::uint32_t facingBits) {
    float facing;
    std::memcpy(&facing, &facingBits, sizeof facing);
    coin(p, facing);
}

ArtCache::Key keyOf(Icon icon, int size) {
    const int i = static_cast<int>(icon);
    if (i < 0 || i >= static_cast<int>(kIcons.size()))
        throw ServiceError("IconArt: no icon " + std::to_string(i));
    // Shares its key with CoinSpin's frame 0 at the same size, so both ask the cache for one
    // picture.
    if (icon == Icon::Coin) return {"Coin", bitsOf(1.0f), size};
    return {"Icon", static_cast<std::uint32_t>(i), size};
}

// Must branch on the same test as keyOf, since the two paint functions read the id differently:
// the coin's bits 0x3F800000 taken as an index would lie far outside kIcons.
ArtCache::Paint painterOf(Icon icon) {
    return icon == Icon::Coin ? paintCoin : paintIcon;
}

}  // namespace

std::shared_ptr<const Sprite> IconArt::Draw(Icon icon, int size) {
    return ArtCache::Get(keyOf(icon, size), painterOf(icon));
}

std::shared_ptr<const Sprite> IconArt::CoinSpin(int frame, int size) {
    return ArtCache::Get({"Coin", bitsOf(facingOf(frame)), size}, paintCoin);
}

std::shared_ptr<Texture> IconArt::Paint(Icon icon, int size) {
    const ArtCache::Key key = keyOf(icon, size);
    PicturePainter painter(size);
    painterOf(icon)(painter, key.id);
    return painter.take();
}

std::shared_ptr<Texture> IconArt::PaintCoinSpin(int frame, int size) {
    PicturePainter painter(size);
    coin(painter, facingOf(frame));
    return painter.take();
}

std::optional<Icon> IconArt::FromName(std::string_view name) {
    // The match is exact and case-sensitive, so "coin" finds nothing. An unknown name is no error
    // here; the caller decides what it means.
    for (size_t i = 0; i < kIcons.size(); ++i)
        if (name == kIcons[i].name) return static_cast<Icon>(i);
    return std::nullopt;
}

std::string_view IconArt::Name(Icon icon) {
    // Throws std::out_of_range for a value outside the table, where keyOf throws ServiceError. A
    // negative value turns into a huge index and is caught as well.
    return kIcons.at(static_cast<size_t>(icon)).name;
}

void IconImage::created() {
    UiImage* image = getComponent<UiImage>();
    if (!image) throw ServiceError("IconImage on '" + object().path() + "': no UiImage on the same object");
    // Looked up before the sprite is tested, so a misspelt name fails even on an image that
    // already has a sprite.
    const auto which = IconArt::FromName(icon);
    if (!which) throw ServiceError("IconImage on '" + object().path() + "': no icon named '" + icon + "'");
    if (!image->sprite) image->setSprite(IconArt::Draw(*which, pictureSize));
}

GG_REGISTER(IconImage, Behaviour, "IconImage") {
    t.field("icon", &IconImage::icon).field("pictureSize", &IconImage::pictureSize);
}

}  // namespace gallop

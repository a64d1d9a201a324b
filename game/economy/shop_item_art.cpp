/*
 * Paints the shop pictures from simple shapes placed by fractions of the picture, with y growing
 * upwards and later shapes covering earlier ones. One function paints each design, and a table
 * indexed by item id leads to it. The cached and the uncached path both check the id and then go
 * through the same table lookup, so they paint the same picture. When the behaviour is created, it
 * puts the cached pictures into the shop manager's list in id order, so that index and id agree.
 */
#include "game/economy/shop_item_art.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/economy/shop_error.h"
#include "game/economy/shop_manager.h"
#include "game/framework/game_namespace.h"
#include "game/services/art_cache.h"
#include "game/services/picture_painter.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop::Zub {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xF7C843 gives 247/255, 200/255 and 67/255, about
// 0.97, 0.78 and 0.26. Alpha comes only from the second argument; bits above the lowest 24 are
// masked off.
Color hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

using Design = void (*)(PicturePainter&);

// Type1: head pieces.
void crown(PicturePainter& p) {
    p.polygon({{0.15f, 0.25f},
               {0.85f, 0.25f},
               {0.9f, 0.7f},
               {0.7f, 0.48f},
               {0.5f, 0.78f},
               {0.3f, 0.48f},
               {0.1f, 0.7f}},
              hex(0xF7C843));
    p.rect({0.15f, 0.2f}, {0.85f, 0.3f}, hex(0xE0A92A));
    // The beads sit 0.02 above the polygon's three tips (0.78 to 0.8, 0.7 to 0.72), so a moved tip
    // needs its bead moved too.
    p.circle({0.5f, 0.8f}, 0.05f, hex(0xFF6FA3)).circle({0.1f, 0.72f}, 0.045f, hex(0x7EC8FF));
    p.circle({0.9f, 0.72f}, 0.045f, hex(0x7EC8FF)).circle({0.5f, 0.38f}, 0.06f, hex(0xD94C7A));
}
void partyHat(PicturePainter& p) {
    p.polygon({{0.2f, 0.15f}, {0.8f, 0.15f}, {0.5f, 0.82f}}, hex(0xFF9EC7));
    p.line({0.32f, 0.3f}, {0.62f, 0.42f}, 0.05f, hex(0xFFFFFF))
        .line({0.4f, 0.52f}, {0.58f, 0.6f}, 0.04f, hex(0xFFFFFF));
    p.circle({0.5f, 0.85f}, 0.08f, hex(0xFFE36E));
    p.rect({0.18f, 0.12f}, {0.82f, 0.18f}, hex(0xB46BDB));
}
void flowerCrown(PicturePainter& p) {
    // The band lies between radii 0.38 and 0.45, and the flower centres below sit on it: the
    // middle one is 0.52 - 0.1 = 0.42 from the arc's centre.
    p.arc({0.5f, 0.1f}, 0.45f, 0.38f, 20, 160, hex(0x7BC96F));
    const std::array<vec2, 3> at{vec2{0.22f, 0.4f}, vec2{0.5f, 0.52f}, vec2{0.78f, 0.4f}};
    const std::array<unsigned, 3> petals{0xFF8FB1, 0xFFFFFF, 0xC9A0FF};
    for (size_t i = 0; i < at.size(); ++i) {
        for (int k = 0; k < 5; ++k) {
            // Petals stand 72 degrees apart, starting at the top: 90, 162, 234, 306 and 378. They
            // stop 0.085 - 0.07 = 0.015 short of the flower's centre, a gap that the yellow disc
            // painted afterwards fills.
            const float a = glm::radians(90.0f + 72.0f * k);
            p.circle(at[i] + 0.085f * vec2(std::cos(a), std::sin(a)), 0.07f, hex(petals[i]));
        }
        p.circle(at[i], 0.055f, hex(0xFFD84A));
    }
}
void bow(PicturePainter& p) {
    p.polygon({{0.5f, 0.5f}, {0.1f, 0.78f}, {0.1f, 0.22f}}, hex(0xFF5C8A));
    p.polygon({{0.5f, 0.5f}, {0.9f, 0.78f}, {0.9f, 0.22f}}, hex(0xFF5C8A));
    p.polygon({{0.45f, 0.45f}, {0.3f, 0.05f}, {0.42f, 0.05f}, {0.52f, 0.4f}}, hex(0xE0406E));
    p.polygon({{0.55f, 0.45f}, {0.7f, 0.05f}, {0.58f, 0.05f}, {0.48f, 0.4f}}, hex(0xE0406E));
    p.circle({0.5f, 0.5f}, 0.1f, hex(0xC72F5C));
}
void topHat(PicturePainter& p) {
    p.rect({0.3f, 0.3f}, {0.7f, 0.85f}, hex(0x6A4C93));
    p.ellipse({0.5f, 0.28f}, {0.4f, 0.08f}, hex(0x553C7B));
    p.rect({0.3f, 0.36f}, {0.7f, 0.46f}, hex(0xFFB3D1));
    p.circle({0.62f, 0.41f}, 0.05f, hex(0xFFE36E));
}

// Type2: on the back.
void angelWings(PicturePainter& p) {
    // Mirrors one wing about x 0.5: the offset 0.22 puts the large ellipses at 0.28 and 0.72.
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        p.ellipse({0.5f + s * 0.22f, 0.58f}, {0.2f, 0.28f}, hex(0xFFFFFF));
        p.ellipse({0.5f + s * 0.3f, 0.4f}, {0.16f, 0.12f}, hex(0xE6F0FF));
        p.ellipse({0.5f + s * 0.34f, 0.28f}, {0.12f, 0.08f}, hex(0xCFE0FF));
    }
    p.arc({0.5f, 0.86f}, 0.14f, 0.1f, 0, 360, hex(0xFFD84A));
}
void butterflyWings(PicturePainter& p) {
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        p.ellipse({0.5f + s * 0.22f, 0.64f}, {0.2f, 0.22f}, hex(0x6EC6FF));
        p.ellipse({0.5f + s * 0.18f, 0.3f}, {0.14f, 0.16f}, hex(0x9E8CFF));
        p.circle({0.5f + s * 0.24f, 0.66f}, 0.07f, hex(0xFFFFFF, 0.8f));
    }
    p.ellipse({0.5f, 0.48f}, {0.04f, 0.3f}, hex(0x4B3F72));
}
void heartCape(PicturePainter& p) {
    p.heart({0.5f, 0.5f}, 0.42f, hex(0xFF4F6E)).heart({0.42f, 0.58f}, 0.1f, hex(0xFFB3C0));
}
void luckyStar(PicturePainter& p) {
    p.star({0.5f, 0.48f}, 0.44f, 0.2f, 5, hex(0xFFD84A)).star({0.5f, 0.48f}, 0.24f, 0.11f, 5, hex(0xFFF2A8));
}
void rainbow(PicturePainter& p) {
    const std::array<unsigned, 6> bands{0xFF6B6B, 0xFFA94D, 0xFFE36E, 0x7BC96F, 0x6EC6FF, 0xB07CFF};
    // Width and step are both 0.05, so the bands touch without gaps: the first runs from 0.45 to
    // 0.40, the next from 0.40 to 0.35, the last from 0.20 to 0.15.
    for (size_t i = 0; i < bands.size(); ++i)
        p.arc({0.5f, 0.2f}, 0.45f - 0.05f * i, 0.4f - 0.05f * i, 0, 180, hex(bands[i]));
    p.circle({0.12f, 0.22f}, 0.1f, hex(0xFFFFFF)).circle({0.88f, 0.22f}, 0.1f, hex(0xFFFFFF));
}

// Type3: little extras.
void cloud(PicturePainter& p) {
    const Color c = hex(0xF2F7FF);
    // One colour throughout lets the overlapping shapes merge into a single outline; the left and
    // right discs and the rectangle all end at y 0.28, which gives a flat base.
    p.circle({0.32f, 0.45f}, 0.17f, c).circle({0.55f, 0.55f}, 0.22f, c).circle({0.74f, 0.43f}, 0.15f, c);
    p.rect({0.2f, 0.28f}, {0.85f, 0.45f}, c);
    p.circle({0.45f, 0.5f}, 0.03f, hex(0x4B3F72)).circle({0.62f, 0.5f}, 0.03f, hex(0x4B3F72));
}
void moon(PicturePainter& p) {
    p.fill({0.1f, 0.1f}, {0.9f, 0.9f}, Cut<Disc, Disc>{{{0.48f, 0.5f}, 0.38f}, {{0.64f, 0.6f}, 0.3f}},
           hex(0xFFE9A3));
    p.star({0.72f, 0.3f}, 0.08f, 0.035f, 5, hex(0xFFFFFF));
}
void lightning(PicturePainter& p) {
    p.polygon(
        {{0.58f, 0.92f}, {0.22f, 0.46f}, {0.46f, 0.46f}, {0.36f, 0.08f}, {0.78f, 0.56f}, {0.54f, 0.56f}},
        hex(0xFFD23F));
}
void diamond(PicturePainter& p) {
    p.polygon({{0.2f, 0.62f}, {0.35f, 0.8f}, {0.65f, 0.8f}, {0.8f, 0.62f}, {0.5f, 0.15f}}, hex(0x7FE3F0));
    p.polygon({{0.2f, 0.62f}, {0.8f, 0.62f}, {0.5f, 0.15f}}, hex(0x4CC3D9));
    p.polygon({{0.35f, 0.8f}, {0.5f, 0.62f}, {0.65f, 0.8f}}, hex(0xC8F6FF));
}
void musicNote(PicturePainter& p) {
    p.ellipse({0.32f, 0.25f}, {0.13f, 0.1f}, hex(0xB46BDB))
        .ellipse({0.7f, 0.33f}, {0.13f, 0.1f}, hex(0xB46BDB));
    p.rect({0.41f, 0.25f}, {0.46f, 0.82f}, hex(0xB46BDB)).rect({0.79f, 0.33f}, {0.84f, 0.88f}, hex(0xB46BDB));
    p.polygon({{0.41f, 0.82f}, {0.84f, 0.88f}, {0.84f, 0.76f}, {0.41f, 0.7f}}, hex(0x8E4FB8));
}

struct Entry {
    const char* name;
    Design draw;
};
// The index is the item id, so inserting or reordering entries gives other items a different
// picture. Raising the count without adding an entry still compiles and leaves a null function
// pointer at the end.
constexpr std::array<Entry, ShopItemArt::kDesignCount> kDesigns{{
    {"Crown", crown},
    {"PartyHat", partyHat},
    {"FlowerCrown", flowerCrown},
    {"Bow", bow},
    {"TopHat", topHat},
    {"AngelWings", angelWings},
    {"ButterflyWings", butterflyWings},
    {"HeartCape", heartCape},
    {"LuckyStar", luckyStar},
    {"Rainbow", rainbow},
    {"Cloud", cloud},
    {"Moon", moon},
    {"Lightning", lightning},
    {"Diamond", diamond},
    {"MusicNote", musicNote},
}};

// Must run before an id becomes unsigned: -1 would turn into 4294967295 and index far past the
// table.
void checkDesign(int id) {
    if (id < 0 || id >= ShopItemArt::kDesignCount)
        throw ShopError("ShopItemArt: no design " + std::to_string(id) + " (there are " +
                        std::to_string(ShopItemArt::kDesignCount) + ")");
}

// Does no range check itself, as both callers run checkDesign first. Its signature lets ArtCache
// call it with the id from the key.
void paintDesign(PicturePainter& p, std::uint32_t id) {
    kDesigns[id].draw(p);
}

}  // namespace

std::shared_ptr<const Sprite> ShopItemArt::Draw(int id, int size) {
    checkDesign(id);
    return ArtCache::Get({"ShopItem", static_cast<std::uint32_t>(id), size}, paintDesign);
}

std::shared_ptr<Texture> ShopItemArt::Paint(int id, int size) {
    checkDesign(id);
    PicturePainter painter(size);
    paintDesign(painter, static_cast<std::uint32_t>(id));
    return painter.take();
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view ShopItemArt::DesignName(int id) {
    if (id < 0 || id >= kDesignCount) throw ShopError("ShopItemArt: no design " + std::to_string(id));
    return kDesigns[static_cast<size_t>(id)].name;
}

void ShopItemArt::created() {
    ShopManager* manager = getComponent<ShopManager>();
    if (!manager)
        throw ShopError("ShopItemArt on '" + object().path() + "': no ShopManager on the same object");
    // A single picture already there keeps the whole list as it is; a shorter list is not topped
    // up.
    if (!manager->sprites.empty()) return;
    for (int id = 0; id < kDesignCount; ++id) manager->sprites.push_back(Draw(id, pictureSize));
}

GG_REGISTER(ShopItemArt, Behaviour, "Zub.ShopItemArt") {
    t.field("pictureSize", &ShopItemArt::pictureSize);
}

}  // namespace gallop::Zub

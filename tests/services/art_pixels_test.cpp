// Every picture the game paints in code keeps its exact pixels: each icon, coin spin frame, shop item
// and switch picture, at the sizes the screens use, and the painter's shapes on their own (clipped at
// the border, see-through over see-through, concave and crossing outlines, odd sizes), hashed and
// compared with the hashes of the pictures as they were first painted. A faster painter or a cache
// that hands out the wrong picture changes a hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/economy/shop_item_art.h"
#include "game/services/icon_art.h"
#include "game/services/paint_shapes.h"
#include "game/services/picture_painter.h"
#include "game/services/vibrator_btn_art.h"
#include "platform/core/world.h"

using namespace gallop;

namespace gg::testing {
namespace {

// The size goes into the hash before the pixels, so two blank pictures with equally many pixels,
// say 2 by 8 and 4 by 4, still hash differently.
std::uint64_t hashOf(const Texture& t) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
    auto add = [&](std::uint8_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    // Each dimension is fed as four bytes, lowest first, whatever the machine's byte order: a
    // width of 300 gives 44, 1, 0, 0.
    for (int v : {t.width(), t.height()})
        for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(v >> shift));
    // Channels are added by name in a fixed order, so the hash does not depend on how Rgba8 is
    // laid out in memory.
    for (const Rgba8& p : t.data()) add(p.r), add(p.g), add(p.b), add(p.a);
    return h;
}

// Hashes the whole texture behind the sprite; the sprite's own properties do not count.
std::uint64_t hashOf(const std::shared_ptr<const Sprite>& sprite) {
    return hashOf(*sprite->texture());
}

// One picture to check. The work is held as functions, so nothing is painted while the list is
// built, only when the test calls them with its World in place.
struct Case {
    // Key into kExpected, made of family, name and size, such as Icon.Coin@16; it has to be unique
    // and stay the same for the hash to be found.
    std::string label;
    std::function<std::uint64_t()> picture;
    // Left null by the painter shapes, which have no cached form; the test checks for that before
    // calling it.
    std::function<std::uint64_t()> paintedAfresh = nullptr;  // the same picture, not from the cache
};

std::string at(int size) {
    return "@" + std::to_string(size);
}

// What the game paints, through the calls the game makes.
std::vector<Case> gameArt() {
    std::vector<Case> cases;
    // Icon::Rate is taken as the last icon, so the bound has to move when an icon is added after
    // it. The 15 icons at four sizes give 60 cases.
    for (int size : {16, 64, 96, 128})
        for (int i = 0; i <= static_cast<int>(Icon::Rate); ++i) {
            const Icon icon = static_cast<Icon>(i);
            // The lambdas capture by value because they run long after icon and size have gone out
            // of scope.
            cases.push_back({"Icon." + std::string(IconArt::Name(icon)) + at(size),
                             [=] { return hashOf(IconArt::Draw(icon, size)); },
                             [=] { return hashOf(*IconArt::Paint(icon, size)); }});
        }
    // Several frames share a picture: 0 and 4 have the hash of Icon.Coin at the same size, 2 and 6
    // are alike, and so are the four odd frames. A mix-up within such a group does not show here.
    for (int size : {64, 96})
        for (int f = 0; f < IconArt::kCoinSpinFrames; ++f)
            cases.push_back({"CoinSpin." + std::to_string(f) + at(size),
                             [=] { return hashOf(IconArt::CoinSpin(f, size)); },
                             [=] { return hashOf(*IconArt::PaintCoinSpin(f, size)); }});
    // The label uses the design's name, not its id, so reordering designs keeps the hashes valid,
    // while a renamed design is reported as having no hash.
    for (int size : {32, 96})
        for (int id = 0; id < Zub::ShopItemArt::kDesignCount; ++id)
            cases.push_back({"Shop." + std::string(Zub::ShopItemArt::DesignName(id)) + at(size),
                             [=] { return hashOf(Zub::ShopItemArt::Draw(id, size)); },
                             [=] { return hashOf(*Zub::ShopItemArt::Paint(id, size)); }});
    // Both states are painted at each size, as the two have different pixels and a swapped flag
    // would change both hashes.
    for (int size : {16, 96})
        for (bool on : {true, false})
            cases.push_back({std::string("Phone.") + (on ? "On" : "Off") + at(size),
                             [=] { return hashOf(VibratorBtnArt::DrawPhone(on, size)); },
                             [=] { return hashOf(*VibratorBtnArt::PaintPhone(on, size)); }});
    return cases;
}

// The painter's shapes on their own, where a faster fill is most likely to go wrong.
std::vector<Case> painterShapes() {
    // Three opacities, 1, 0.5 and 0.3: the first covers what lies beneath, the other two mix with
    // it, so the order of the fills shows in the result.
    const Color pink{1.0f, 0.4f, 0.6f, 1.0f};
    const Color glass{0.2f, 0.6f, 1.0f, 0.5f};
    const Color mist{0.9f, 0.9f, 0.3f, 0.3f};
    using Paint = std::function<void(PicturePainter&)>;
    // A named drawing and the side of its square picture in pixels; the size becomes part of the
    // label, so changing it calls for a new hash.
    struct Shape {
        const char* name;
        int size;
        Paint paint;
    };
    // Coordinates are fractions of the picture's side, from 0 to 1 inside it: at size 32, 0.25 is
    // the edge at pixel 8. Values beyond that range are used on purpose to test clipping.
    const std::vector<Shape> shapes{
        {"CircleClippedAtTheCorner", 37,
         [=](PicturePainter& p) {
             // Centred on the corner, so just a quarter of the disc lies inside the picture.
             p.circle({0, 0}, 0.5f, pink);
         }},
        {"CircleOutside", 20,
         [=](PicturePainter& p) {
             // Reaches from 1.7 to 2.3 on both axes, wholly beyond the picture, so the clipped
             // area is empty.
             p.circle({2, 2}, 0.3f, pink);
         }},
        {"CircleOnePixel", 1,
         [=](PicturePainter& p) {
             // A picture of a single pixel, the smallest there is, with the disc's edge running
             // inside that pixel.
             p.circle({0.5f, 0.5f}, 0.3f, pink);
         }},
        {"CircleLarge", 256,
         [=](PicturePainter& p) {
             // About 210 pixels across, which leaves a wide interior for filling in whole blocks.
             p.circle({0.45f, 0.55f}, 0.41f, pink);
         }},
        {"SeeThroughOverSeeThrough", 50,
         [=](PicturePainter& p) {
             // The circle overlaps the box, and the ellipse below crosses both, so some pixels
             // take three see-through layers and rounding in the blend adds up.
             p.rect({0.1f, 0.1f}, {0.7f, 0.7f}, glass).circle({0.6f, 0.6f}, 0.3f, mist);
             p.ellipse({0.4f, 0.5f}, {0.35f, 0.1f}, glass);
         }},
        {"OpaqueOverSeeThrough", 41,
         [=](PicturePainter& p) {
             // The opaque box lies partly on the faint disc and partly on the empty ground, so it
             // has to cover both alike.
             p.circle({0.5f, 0.5f}, 0.4f, mist).rect({0.3f, 0.2f}, {0.62f, 0.9f}, pink);
         }},
        {"EllipseThin", 64,
         [=](PicturePainter& p) {
             // Only about 2.6 pixels wide at size 64, so hardly any block can be wholly inside.
             p.ellipse({0.5f, 0.5f}, {0.02f, 0.45f}, pink);
         }},
        {"EllipseWide", 33,
         [=](PicturePainter& p) {
             // Runs from -0.3 to 0.9 across and is cut off by one side of the picture.
             p.ellipse({0.3f, 0.6f}, {0.6f, 0.2f}, glass);
         }},
        {"RectOnPixelEdges", 32,
         [=](PicturePainter& p) {
             // The edges fall on pixels 8 and 24 across and 4 and 16 down, so no pixel is partly
             // covered and an error of one pixel shows at once.
             p.rect({0.25f, 0.125f}, {0.75f, 0.5f}, pink);
         }},
        {"RectUpsideDown", 16,
         [=](PicturePainter& p) {
             // The corners come in swapped order, the larger first; the hash holds whatever the
             // painter makes of that.
             p.rect({0.8f, 0.8f}, {0.2f, 0.2f}, pink);
         }},
        {"ArcAcrossTheStart", 48,
         [=](PicturePainter& p) {
             // One arc ends at 360 and the other starts at 0, so they meet at the angle where the
             // count wraps. The second has an inner radius of 0 and is a full wedge.
             p.arc({0.5f, 0.5f}, 0.45f, 0.2f, 300, 360, pink).arc({0.5f, 0.5f}, 0.3f, 0, 0, 40, glass);
         }},
        {"ArcHalves", 45,
         [=](PicturePainter& p) {
             // The first arc crosses 180 degrees; the second starts at a negative angle and passes
             // through 0.
             p.arc({0.5f, 0.4f}, 0.4f, 0.3f, 90, 270, pink).arc({0.5f, 0.6f}, 0.4f, 0.1f, -30, 30, glass);
         }},
        {"ArcFullRing", 61,
         [=](PicturePainter& p) {
             // A whole turn, which must not collapse to nothing because 0 and 360 are the same
             // direction. The ring also reaches -0.01 on one axis and is clipped by a hair.
             p.arc({0.52f, 0.47f}, 0.48f, 0.1f, 0, 360, mist);
         }},
        {"PolygonConcave", 53,
         [=](PicturePainter& p) {
             // The third point is pulled in to the middle and cuts a notch, so the area between
             // the outermost edges is not all inside.
             p.polygon({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {0.1f, 0.9f}}, pink);
         }},
        {"PolygonCrossing", 40,
         [=](PicturePainter& p) {
             // The two diagonals cross at the middle and make a bow tie; its two halves run round
             // in opposite directions, which tells fill rules apart.
             p.polygon({{0.1f, 0.1f}, {0.9f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.9f}}, glass);
         }},
        {"PolygonOnSampleRows", 16,
         [=](PicturePainter& p) {
             // The corners lie exactly at the centre height of the first and the last pixel row,
             // one edge running level along it, where a crossing is easily counted twice or
             // missed.
             p.polygon({{0.0f, 0.5f / 16}, {1.0f, 0.5f / 16}, {0.5f, 15.5f / 16}}, pink);
         }},
        {"PolygonPartlyOutside", 30,
         [=](PicturePainter& p) {
             // All three corners lie outside the picture while the body crosses it, so testing
             // corners alone would not find it.
             p.polygon({{-0.3f, 0.2f}, {1.4f, 0.5f}, {0.2f, 1.3f}}, pink);
         }},
        {"PolygonTooFewPoints", 12,
         [=](PicturePainter& p) {
             // Two points enclose no area; the hash holds what the painter does with too short a
             // list.
             p.polygon({{0.1f, 0.1f}, {0.9f, 0.9f}}, pink);
         }},
        {"Stars", 70,
         [=](PicturePainter& p) {
             // An odd number of tips, 3 and 7, so neither star looks the same when turned by half
             // a circle.
             p.star({0.3f, 0.3f}, 0.28f, 0.1f, 3, pink).star({0.65f, 0.65f}, 0.33f, 0.2f, 7, glass);
         }},
        {"Heart", 59,
         [=](PicturePainter& p) {
             // A large opaque heart, then a small see-through one laid partly over it.
             p.heart({0.5f, 0.5f}, 0.45f, pink).heart({0.3f, 0.7f}, 0.15f, glass);
         }},
        {"Lines", 57,
         [=](PicturePainter& p) {
             // The second line has both ends at one point, so its direction has no length and must
             // not be divided by.
             p.line({0.1f, 0.2f}, {0.9f, 0.75f}, 0.08f, pink).line({0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f, glass);
             // The first line leaves the picture; the second is 0.57 pixels wide at size 57,
             // thinner than a pixel.
             p.line({-0.2f, 0.9f}, {0.6f, 1.2f}, 0.2f, mist).line({0.2f, 0.1f}, {0.2f, 0.9f}, 0.01f, pink);
         }},
        {"AnyPredicate", 44,
         [=](PicturePainter& p) {
             // A plain function can only answer for one point, so it gives the painter nothing to
             // decide whole blocks with. The pattern is diagonal stripes: (0.5, 0.5) gives 8.5,
             // cut to 8, even and filled; (0.5, 0.7) gives 9.9, cut to 9, odd and left empty.
             p.fill(
                 {0.05f, 0.05f}, {0.95f, 0.95f},
                 [](vec2 q) { return static_cast<int>(q.x * 10 + q.y * 7) % 2 == 0; }, glass);
         }},
    };
    std::vector<Case> cases;
    // Each lambda keeps its own copy of the shape, as the list is gone by the time it runs.
    for (const Shape& s : shapes)
        cases.push_back({std::string("Painter.") + s.name + at(s.size), [s] {
                             // A new painter for each call, so no pixels carry over from one shape
                             // to the next.
                             PicturePainter p(s.size);
                             s.paint(p);
                             return hashOf(p.texture());
                         }});
    return cases;
}

// The hashes of the pictures as first painted.
const std::map<std::string, std::uint64_t> kExpected{
    {"Icon.Coin@16", 0x3c41e2c5a9b749b9ull},
    {"Icon.Gift@16", 0x8e9488066d05b145ull},
    {"Icon.StarFilled@16", 0x19a9085bc48c87f7ull},
    {"Icon.StarEmpty@16", 0x8ed661a453b68469ull},
    {"Icon.Tick@16", 0xd9c6fb6e377a98cbull},
    {"Icon.SpeakerOn@16", 0x1c5cf482cd3f12bdull},
    {"Icon.SpeakerOff@16", 0x3eeb0014a2308bd3ull},
    {"Icon.VibrationOn@16", 0x24fefb61c565dc7dull},
    {"Icon.VibrationOff@16", 0xb3753a6737a5a6e5ull},
    {"Icon.Close@16", 0x2760291aff605275ull},
    {"Icon.Video@16", 0x978980ef6287517dull},
    {"Icon.Lock@16", 0x83615d3be62e99fdull},
    {"Icon.Retry@16", 0x30b74f520efab448ull},
    {"Icon.Next@16", 0x8ca0e5236dab1e5dull},
    {"Icon.Rate@16", 0x8f3a2a723882c179ull},
    {"Icon.Coin@64", 0xf6d2190d4cc5149full},
    {"Icon.Gift@64", 0xf07935fcf85b409dull},
    {"Icon.StarFilled@64", 0x9d9f106608724eb4ull},
    {"Icon.StarEmpty@64", 0x9e69dc456e64b965ull},
    {"Icon.Tick@64", 0x22c28ccbece634f1ull},
    {"Icon.SpeakerOn@64", 0xb1653b6e9bb16311ull},
    {"Icon.SpeakerOff@64", 0x46cda3720976198aull},
    {"Icon.VibrationOn@64", 0xdf7aa4ae910a830dull},
    {"Icon.VibrationOff@64", 0x544290129879449dull},
    {"Icon.Close@64", 0x74bee1197cf0cd59ull},
    {"Icon.Video@64", 0xffcd30273392b79dull},
    {"Icon.Lock@64", 0x1d4370110c95e685ull},
    {"Icon.Retry@64", 0x367475f72d83dcecull},
    {"Icon.Next@64", 0x3461b18392a782e2ull},
    {"Icon.Rate@64", 0x634e04bc8276c989ull},
    {"Icon.Coin@96", 0x38b60fc138ac4438ull},
    {"Icon.Gift@96", 0x8aa8dfcdf7aad0e1ull},
    {"Icon.StarFilled@96", 0xd68fe874767d55d4ull},
    {"Icon.StarEmpty@96", 0xd90ecd661daa607dull},
    {"Icon.Tick@96", 0xc3c30b9f857a6dfaull},
    {"Icon.SpeakerOn@96", 0xdb276360274e5ae1ull},
    {"Icon.SpeakerOff@96", 0xe875921b2ab168d7ull},
    {"Icon.VibrationOn@96", 0xed2a2c57aa313985ull},
    {"Icon.VibrationOff@96", 0x1f534f30d0d6b771ull},
    {"Icon.Close@96", 0x4659e7e688e357e3ull},
    {"Icon.Video@96", 0x012cfa0bfd4b20b1ull},
    {"Icon.Lock@96", 0xb38c3c09a51ce1cdull},
    {"Icon.Retry@96", 0xe0c71a8739b2897eull},
    {"Icon.Next@96", 0x93e604c3d4fdb4b9ull},
    {"Icon.Rate@96", 0x1ec18bbf31711331ull},
    {"Icon.Coin@128", 0xcff0cb74e805e557ull},
    {"Icon.Gift@128", 0x07bea939f3e68f95ull},
    {"Icon.StarFilled@128", 0x4e0e3059d0203363ull},
    {"Icon.StarEmpty@128", 0xdffd62be2a08f609ull},
    {"Icon.Tick@128", 0x82dd2c4a85a137b1ull},
    {"Icon.SpeakerOn@128", 0x8357de03bd8b5e9dull},
    {"Icon.SpeakerOff@128", 0xbacf9c9ed836bc2aull},
    {"Icon.VibrationOn@128", 0xd395a8ddccbcb2e5ull},
    {"Icon.VibrationOff@128", 0x00d329b9f611fa51ull},
    {"Icon.Close@128", 0xd7e60604143cb15dull},
    {"Icon.Video@128", 0x0c7f05e555a7f8d5ull},
    {"Icon.Lock@128", 0x8cf0c459823d6b21ull},
    {"Icon.Retry@128", 0xbd20bfeab78324b3ull},
    {"Icon.Next@128", 0x33011551df7f5203ull},
    {"Icon.Rate@128", 0x91919019649369bdull},
    {"CoinSpin.0@64", 0xf6d2190d4cc5149full},
    {"CoinSpin.1@64", 0x16024845dd4a3897ull},
    {"CoinSpin.2@64", 0xc9014ec55ebf3eb7ull},
    {"CoinSpin.3@64", 0x16024845dd4a3897ull},
    {"CoinSpin.4@64", 0xf6d2190d4cc5149full},
    {"CoinSpin.5@64", 0x16024845dd4a3897ull},
    {"CoinSpin.6@64", 0xc9014ec55ebf3eb7ull},
    {"CoinSpin.7@64", 0x16024845dd4a3897ull},
    {"CoinSpin.0@96", 0x38b60fc138ac4438ull},
    {"CoinSpin.1@96", 0xb805583db41d3f73ull},
    {"CoinSpin.2@96", 0x7cfa905c6c21f910ull},
    {"CoinSpin.3@96", 0xb805583db41d3f73ull},
    {"CoinSpin.4@96", 0x38b60fc138ac4438ull},
    {"CoinSpin.5@96", 0xb805583db41d3f73ull},
    {"CoinSpin.6@96", 0x7cfa905c6c21f910ull},
    {"CoinSpin.7@96", 0xb805583db41d3f73ull},
    {"Shop.Crown@32", 0xa0cc65e47b8b786dull},
    {"Shop.PartyHat@32", 0x957361004342b1dcull},
    {"Shop.FlowerCrown@32", 0xb8cabe767fa8e757ull},
    {"Shop.Bow@32", 0xb99049e2efe166f5ull},
    {"Shop.TopHat@32", 0x7d4e69f0cdbbfb83ull},
    {"Shop.AngelWings@32", 0x412f9a90869fe765ull},
    {"Shop.ButterflyWings@32", 0x8b94c45524b39f99ull},
    {"Shop.HeartCape@32", 0x3b51d9312b018367ull},
    {"Shop.LuckyStar@32", 0x1fa6bb24b9da61d1ull},
    {"Shop.Rainbow@32", 0x2cf832ac2bdfbf4dull},
    {"Shop.Cloud@32", 0x20db08d1571c9875ull},
    {"Shop.Moon@32", 0x93fcf323c7958ab9ull},
    {"Shop.Lightning@32", 0xa4e1fa1fb2f309b3ull},
    {"Shop.Diamond@32", 0x5728975965f8015dull},
    {"Shop.MusicNote@32", 0xc758adc8c7130228ull},
    {"Shop.Crown@96", 0x94ead35d0f2d7461ull},
    {"Shop.PartyHat@96", 0x34cd93f443beb4efull},
    {"Shop.FlowerCrown@96", 0x66a149a80e0667abull},
    {"Shop.Bow@96", 0x82385514d6e3b7ddull},
    {"Shop.TopHat@96", 0xd79254cc769531b6ull},
    {"Shop.AngelWings@96", 0xa25af65a933872edull},
    {"Shop.ButterflyWings@96", 0x0299ce4e8520cb51ull},
    {"Shop.HeartCape@96", 0xd4010268f4ee9ceaull},
    {"Shop.LuckyStar@96", 0x4c61b728fb2880adull},
    {"Shop.Rainbow@96", 0x1b14f33a7e4c6de1ull},
    {"Shop.Cloud@96", 0x9f562b58bfea7435ull},
    {"Shop.Moon@96", 0x61ffeeead8b53272ull},
    {"Shop.Lightning@96", 0x78633c33318f5453ull},
    {"Shop.Diamond@96", 0x0ccfcb4c86212e29ull},
    {"Shop.MusicNote@96", 0xb298c128a51c5a4cull},
    {"Phone.On@16", 0xfdbcb05d14ba403dull},
    {"Phone.Off@16", 0xbbd179a0fec587f4ull},
    {"Phone.On@96", 0xacaa12527a2a8935ull},
    {"Phone.Off@96", 0xa9efbe2af1d2db0dull},
    {"Painter.CircleClippedAtTheCorner@37", 0x0670eff41a75c5b8ull},
    {"Painter.CircleOutside@20", 0x3e82a28df9404ba5ull},
    {"Painter.CircleOnePixel@1", 0x7aa6e91d78b00ef9ull},
    {"Painter.CircleLarge@256", 0xb3e1e9c6b6133c75ull},
    {"Painter.SeeThroughOverSeeThrough@50", 0x3aba147731de6b4dull},
    {"Painter.OpaqueOverSeeThrough@41", 0x1b7d5bc9301ea543ull},
    {"Painter.EllipseThin@64", 0x0cba4dcd2d1e0825ull},
    {"Painter.EllipseWide@33", 0x2f05aacd7e4ae5eeull},
    {"Painter.RectOnPixelEdges@32", 0x83d8947d063d4445ull},
    {"Painter.RectUpsideDown@16", 0xe8b06666d48cf4e5ull},
    {"Painter.ArcAcrossTheStart@48", 0x4f6a675d6c567dadull},
    {"Painter.ArcHalves@45", 0xd89d79651a5659bdull},
    {"Painter.ArcFullRing@61", 0x9f1687e1a794c72aull},
    {"Painter.PolygonConcave@53", 0x65239bda54048951ull},
    {"Painter.PolygonCrossing@40", 0x6ae1edd4bf861f15ull},
    {"Painter.PolygonOnSampleRows@16", 0x4a44ced04ac9ab79ull},
    {"Painter.PolygonPartlyOutside@30", 0xa8c2c7a199065bccull},
    {"Painter.PolygonTooFewPoints@12", 0x28b4243d29825d05ull},
    {"Painter.Stars@70", 0xbf72498495601559ull},
    {"Painter.Heart@59", 0xe83fcc953990f29dull},
    {"Painter.Lines@57", 0x54c310762aa4368dull},
    {"Painter.AnyPredicate@44", 0x3b928b41ba8ee9eeull},
};

class ArtPixels : public ::testing::Test {
protected:
    World world;  // icons are kept by the current game
};

// Each case is looked up by label. A known one must match its hash, while unknown ones are
// gathered, so a single run lists every picture that still needs an entry.
TEST_F(ArtPixels, EveryPictureKeepsItsPixels) {
    std::vector<Case> cases = gameArt();
    // The list returned by painterShapes lives until the loop ends, so its cases can be moved out
    // instead of copied.
    for (Case& c : painterShapes()) cases.push_back(std::move(c));
    std::string missing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The hash from the game's usual call is taken before the fresh painting below. If only
        // the first differs, the kept picture is wrong; if both do, the painting itself has
        // changed.
        const std::uint64_t got = c.picture();
        // Written as a finished row of kExpected, with 16 padded digits, ready to be pasted in.
        // The longest label has 35 characters and the rest of the row 33, so 160 leaves ample
        // room.
        char line[160];
        std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llxull},\n", c.label.c_str(),
                      static_cast<unsigned long long>(got));
        const auto it = kExpected.find(c.label);
        // No early failure here: the row is kept for the message after the loop, and the remaining
        // cases still run.
        if (it == kExpected.end()) {
            missing += line;
            continue;
        }
        EXPECT_EQ(got, it->second) << "the pixels changed; now " << line;
        if (c.paintedAfresh) {
            EXPECT_EQ(c.paintedAfresh(), it->second) << "painted afresh, it differs";
        }
    }
    EXPECT_TRUE(missing.empty()) << "pictures with no hash yet:\n" << missing;
}

// The painter fills or skips whole blocks where a shape says it covers or misses them all. Against
// painting the same shapes sample by sample everywhere, on many shapes of every kind, at many sizes
// and places (also half outside the picture, see-through, tiny and huge), not one byte may differ.
TEST(PainterBlocks, FillingByBlocksLaysTheSameBytesAsTestingEverySample) {
    // The fixed seed repeats the same shapes on every run of a build, so a failure can be found
    // again by its round number. Adding or moving a draw changes all the shapes after it.
    std::mt19937 random(20270102);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // Each axis runs from -0.2 to 1.2, so about half of the points fall outside the picture.
    auto point = [&] { return vec2(uniform(-0.2f, 1.2f), uniform(-0.2f, 1.2f)); };
    // Two of the five opacities are 1, so opaque fills come up often beside the see-through ones.
    auto colour = [&] {
        const float alphas[] = {1.0f, 1.0f, 0.5f, 0.3f, 0.85f};
        return Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), alphas[random() % 5]};
    };
    for (int round = 0; round < 60; ++round) {
        // Sizes from 1 to 90, most of them no multiple of a power of two, so partial blocks at the
        // border come up too.
        const int size = 1 + static_cast<int>(random() % 90);
        // Both painters live for the whole round and take the same fills in the same order, so
        // later shapes blend over earlier ones and a difference would not be wiped away.
        PicturePainter blocks(size), samples(size);
        // Every shape twice: through the painter, and as a bare test that makes it try every sample.
        auto both = [&](vec2 lo, vec2 hi, const auto& shape, const Color& c) {
            // The shape is passed as its own type, so the painter can use what it says about whole
            // blocks.
            blocks.fill(lo, hi, shape, c);
            // The wrapper passes on only the point test and hides the rest of the shape. Bounds
            // and colour are the same as above, so the way of filling is all that differs.
            samples.fill(lo, hi, PicturePainter::Inside([shape](vec2 p) { return shape.inside(p); }), c);
            // Compared after each fill, so the message names the first shape that went wrong and
            // not just the round.
            const auto x = blocks.texture().data(), y = samples.texture().data();
            ASSERT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end()))
                << typeid(shape).name() << " in round " << round << ", size " << size;
        };
        // Nine shapes in each of 8 passes make 72 fills a round, and 4320 over the 60 rounds.
        for (int k = 0; k < 8; ++k) {
            const vec2 c = point();
            // From far below one pixel to a disc 1.4 wide, larger than the picture.
            const float r = uniform(0.001f, 0.7f);
            const vec2 radii(uniform(0.001f, 0.6f), uniform(0.001f, 0.6f));
            // The bounds have to enclose the shape, since they limit the area that both painters
            // look at.
            both(c - r, c + r, Disc{c, r}, colour());
            both(c - radii, c + radii, Oval{c, radii}, colour());
            // The end angle is drawn from the start angle upwards, so a sweep is never negative,
            // yet it may pass 360 or exceed a full turn.
            const float a0 = uniform(-30, 360), a1 = uniform(a0, 400);
            both(c - r, c + r, Ring{c, r, uniform(0, r), a0, a1}, colour());
            // The exact full turn gets its own fill, as random angles would hardly ever hit 0 and
            // 360.
            both(c - r, c + r, Ring{c, r, uniform(0, r), 0, 360}, colour());
            // hi is built from lo by adding sizes of 0 or more, so these boxes are never upside
            // down.
            const vec2 lo = point(), hi = lo + vec2(uniform(0, 0.8f), uniform(0, 0.8f));
            both(lo, hi, Box{lo, hi}, colour());
            Outline outline;
            // Between 3 and 9 points in random order, so outlines are often concave or cross
            // themselves.
            const int n = 3 + static_cast<int>(random() % 7);
            for (int i = 0; i < n; ++i) outline.points.push_back(point());
            // The bounds start at the first point and grow with each one, so they are right even
            // when no point is near the origin.
            vec2 olo = outline.points[0], ohi = outline.points[0];
            for (vec2 p : outline.points) olo = glm::min(olo, p), ohi = glm::max(ohi, p);
            both(olo, ohi, outline, colour());
            // In one of four cases both ends are the same point, which chance alone would almost
            // never give.
            const vec2 a = point(), b = random() % 4 == 0 ? a : point();
            const float half = uniform(0.001f, 0.2f);
            // The bounds of the two ends are widened by the half width, or the rounded sides would
            // be cut off.
            both(glm::min(a, b) - half, glm::max(a, b) + half, Capsule{a, b, half}, colour());
            const float s = uniform(0.02f, 0.6f);
            both(c - s, c + s, Heart{c, s}, colour());
            // The bounds follow the first disc alone. The second is placed freely, so it may miss
            // the first, cross its edge or lie within it.
            both(c - r, c + r, Cut<Disc, Disc>{{c, r}, {point(), uniform(0, 0.5f)}}, colour());
        }
    }
}

}  // namespace
}  // namespace gg::testing

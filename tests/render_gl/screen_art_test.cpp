// The look of the shipped screens in real pixels: no element of Main (also while running), the daily
// panel or the shop draws as a flat square of one colour (every one has rounded corners, a shape, a gradient
// or a picture, and the icons have smooth edges), and the shop's equipped items change the unicorn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/economy/shop_manager.h"
#include "game/services/icon_art.h"
#include "platform/ui/ui_image.h"
#include "tests/render_gl/game_screen_run.h"
#include "tests/render_gl/render_fixture.h"

namespace gg::testing {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kSignIn = "10 click [UI]/DailyRewardPanel/Card/SignInBtn\n";

// What an element adds to the screen: the pixels of its rectangle with and without it.
struct Look {
    std::string path;
    int area = 0;          // pixels of its rectangle on screen
    int changed = 0;       // of them, the ones its drawing changes
    int cornersDrawn = 0;  // of its four corner pixels, the ones it changes
    int offColour = 0;     // changed pixels that stray from their mean colour
    int blended = 0;       // changed pixels it only partly covers (smoothed edges)
};

Look lookOf(GameScreenRun& run, UiImage& image, const Texture& with) {
    Look l;
    l.path = image.object().path();
    const Rect r = image.uiRect().screenRect(nullptr);
    const Color kept = image.color;
    image.setColor({kept.r, kept.g, kept.b, 0});
    const Texture without = run.redraw();
    image.setColor(kept);
    const int x0 = std::max(0, static_cast<int>(std::ceil(r.x))),
              y0 = std::max(0, static_cast<int>(std::ceil(r.y)));
    const int x1 = std::min(kWidth, static_cast<int>(std::floor(r.xMax())));
    const int y1 = std::min(kHeight, static_cast<int>(std::floor(r.yMax())));
    if (x1 - x0 < 4 || y1 - y0 < 4) return l;
    double mr = 0, mg = 0, mb = 0;
    std::vector<Rgba8> drawn;
    int maxDelta = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++l.area;
            const Rgba8 a = with.pixel(x, y), b = without.pixel(x, y);
            if (near(a, b, 6)) continue;
            ++l.changed;
            drawn.push_back(a);
            mr += a.r, mg += a.g, mb += a.b;
            maxDelta = std::max({maxDelta, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    for (auto [x, y] : {std::pair{x0 + 1, y0 + 1}, {x1 - 2, y0 + 1}, {x0 + 1, y1 - 2}, {x1 - 2, y1 - 2}})
        l.cornersDrawn += !near(with.pixel(x, y), without.pixel(x, y), 6);
    if (drawn.empty()) return l;
    const Rgba8 mean{static_cast<std::uint8_t>(mr / drawn.size()),
                     static_cast<std::uint8_t>(mg / drawn.size()),
                     static_cast<std::uint8_t>(mb / drawn.size()), 255};
    for (const Rgba8& p : drawn) l.offColour += !near(p, mean, 8);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba8 a = with.pixel(x, y), b = without.pixel(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            l.blended += d > 6 && d < maxDelta * 0.7;
        }
    return l;
}

bool flatSquare(const Look& l) {
    return l.changed > 0.97 * l.area && l.cornersDrawn == 4 && l.offColour < 0.03 * l.changed;
}

// Every shown image over the two screen canvases, but the full-screen backdrops.
std::vector<UiImage*> shownImages(GameScreenRun& run) {
    std::vector<UiImage*> out;
    for (const char* canvas : {"[UI]", "InLevelUI"})
        for (UiImage* img : run.object(canvas).getComponentsInChildren<UiImage>()) {
            const Rect r = img->uiRect().screenRect(nullptr);
            if (img->color.a <= 0 || r.width * r.height > 0.8 * kWidth * kHeight) continue;
            out.push_back(img);
        }
    return out;
}

class ScreenArt : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            sharedContext();
        } catch (const GlUnavailable& e) {
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
        }
    }
    static ScreenRunOptions options(std::string script) {
        ScreenRunOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        o.script = std::move(script);
        return o;
    }
    // Checks every image of the screen drawn at `frame`; returns how many were looked at.
    static int checkScreen(GameScreenRun& run, int64_t frame, const char* screen) {
        const Texture with = run.drawFrame(frame);
        int icons = 0, looked = 0;
        for (UiImage* img : shownImages(run)) {
            const Look l = lookOf(run, *img, with);
            if (l.changed == 0) continue;
            ++looked;
            EXPECT_FALSE(flatSquare(l)) << screen << ": " << l.path << " is a flat square (" << l.changed
                                        << " of " << l.area << " px, all corners)";
            if (img->object().getComponent<IconImage>() && l.area > 400) {
                ++icons;
                EXPECT_LT(l.cornersDrawn, 4) << screen << ": the icon " << l.path << " fills its square";
                EXPECT_GT(l.blended, 4) << screen << ": the icon " << l.path << " has no smoothed edge";
            }
        }
        EXPECT_GT(icons, 0) << screen << ": no icon looked at";
        return looked;
    }
};

TEST_F(ScreenArt, NoElementOfMainTheDailyPanelOrTheShopIsAFlatSquare) {
    GameScreenRun run(options(std::string(kSignIn) + "130 click [UI]/ShopBtn\n"));
    EXPECT_GT(checkScreen(run, 5, "daily panel"), 20);
    EXPECT_GT(checkScreen(run, 120, "main"), 5);
    EXPECT_GT(checkScreen(run, 150, "shop"), 20);
}

// The run's HUD (progress bar, score badge) over the first seconds of a run.
TEST_F(ScreenArt, NoElementOfTheRunHudIsAFlatSquare) {
    GameScreenRun run(options(std::string(kSignIn) + "100 down 270 450\n101 up 270 450\n"));
    EXPECT_GT(checkScreen(run, 200, "running"), 2);
}

// Two runs of the same frames, one with a hat and wings equipped: only the unicorn differs.
TEST_F(ScreenArt, EquippedItemsChangeTheUnicorn) {
    const std::string script = std::string(kSignIn) + "100 down 270 450\n101 up 270 450\n";
    std::vector<Texture> plain, dressed;
    for (bool equip : {false, true}) {
        GameScreenRun run(options(script));
        if (equip) {
            run.steps(2);
            Zub::ShopManager::Instance->EquipItem(1);  // the party hat
            Zub::ShopManager::Instance->EquipItem(6);  // butterfly wings
        }
        auto& shots = equip ? dressed : plain;
        shots.push_back(run.drawFrame(90));   // at the start prompt
        shots.push_back(run.drawFrame(200));  // running
    }
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "at the start prompt" : "running");
        const PixelStats all = MeanWhereDiffers(dressed[i], plain[i]);
        EXPECT_GT(all.count, 300) << "the equipped items do not show";
        // The differences lie on the unicorn, in the middle of the screen, not on the HUD.
        int outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((x < kWidth / 5 || x > kWidth * 4 / 5 || y > kHeight * 4 / 5) &&
                    !near(dressed[i].pixel(x, y), plain[i].pixel(x, y), 12))
                    ++outside;
        EXPECT_LT(outside, all.count / 10)
            << outside << " of " << all.count << " changed pixels off the unicorn";
    }
}

}  // namespace
}  // namespace gg::testing

// The game's own screens in real pixels: the shipped Main scene and level 1 at the reference size
// 1080x1920, played by the shipped winning script of level 1 after signing in on the first launch.
// One run serves the English checks; a second, shorter one starts in Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "platform/render/mesh_display.h"
#include "platform/ui/ui_text.h"
#include "tests/render_gl/game_screen_run.h"
#include "tests/render_gl/render_fixture.h"

namespace gg::testing {
namespace {

constexpr const char* kDaily = "[UI]/DailyRewardPanel";
constexpr const char* kPrompt = "InLevelUI/StartImage";
constexpr const char* kWinPanel = "InLevelUI/WinPanel";
constexpr int64_t kSignInFrame = 10;
constexpr int64_t kScriptShift = 60;  // the level script's first tap lands at frame 90

// What one drawn screen showed, with the rectangles of the elements the checks look at.
struct Shot {
    Texture screen;
    std::map<std::string, Rect> rects;
};

// The unicorn's body at one stage and the mean colour of its pixels on screen.
struct StageShot {
    std::string body;  // "U1".."U4"
    bool muddy = false;
    PixelStats unicorn;
};

double luminance(const PixelStats& s) {
    return 0.299 * s.r + 0.587 * s.g + 0.114 * s.b;
}

std::string str(const PixelStats& s) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d px of mean (%.0f, %.0f, %.0f)", s.count, s.r, s.g, s.b);
    return buf;
}

SceneObject* player(World& w) {
    return w.findByTag("Player");
}

// The body of the unicorn that is shown, and whether its mud is on.
std::optional<StageShot> shownBody(World& w) {
    SceneObject* p = player(w);
    if (!p) return std::nullopt;
    for (const char* name : {"U1", "U2", "U3", "U4"}) {
        SceneObject* body = p->findPath(std::string("Model/") + name);
        if (body && body->isShown()) {
            StageShot s;
            s.body = name;
            SceneObject* mud = body->findPath("Body/InitialMud");
            s.muddy = mud && mud->isShown();
            return s;
        }
    }
    return std::nullopt;
}

// The frame drawn, then drawn again with the unicorn's meshes black: the pixels that differ are the
// unicorn's as shown (its blob shadow, particles and whatever stands in front stay the same).
PixelStats unicornPixels(GameScreenRun& run, std::optional<Shot>* keep = nullptr) {
    Texture with = run.drawFrame(run.framesRun());
    if (keep) *keep = Shot{with, {}};
    std::vector<std::pair<MeshDisplay*, Color>> kept;
    for (MeshDisplay* d : player(run.world())->findPath("Model")->getComponentsInChildren<MeshDisplay>()) {
        kept.emplace_back(d, d->colour);
        d->colour = Color{0, 0, 0, 1};
    }
    Texture black = run.redraw();
    for (auto [d, c] : kept) d->colour = c;
    return MeanWhereDiffers(with, black);
}

class EnglishRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            sharedContext();
        } catch (const GlUnavailable& e) {
            skip_ = std::string("no offscreen OpenGL 3.3 context on this machine: ") + e.what();
            return;
        }
        try {
            play();
        } catch (const std::exception& e) {
            failure_ = std::string("the run stopped: ") + e.what();
        }
    }
    static void play() {
        ScreenRunOptions o;
        o.script = std::to_string(kSignInFrame) + " click " + kDaily + "/Card/SignInBtn\n" +
                   ShiftScript(ReadSourceFile("tests/e2e/level1_win.txt"), kScriptShift);
        GameScreenRun run(o);
        auto shot = [&](int64_t frame, std::initializer_list<const char*> paths) {
            Shot s{run.drawFrame(frame), {}};
            for (const char* p : paths) s.rects[p] = run.screenRect(p);
            return s;
        };
        daily_ = shot(5, {"[UI]/DailyRewardPanel/Card", "[UI]/DailyRewardPanel/Card/Title",
                          "[UI]/DailyRewardPanel/Card/SignInBtn", kPrompt});
        prompt_ = shot(85, {kPrompt});
        // Stage 1 with its mud, shortly after the tap; then each larger body once it has settled.
        run.steps(150 - run.framesRun());
        const auto first = shownBody(run.world());
        if (!first) throw std::runtime_error("no unicorn body shown at frame 150");
        stages_.push_back(*first);
        stages_.back().unicorn = unicornPixels(run, &running_);
        for (const char* body : {"U2", "U3", "U4"}) {
            if (!run.stepUntil(
                    [&] {
                        auto b = shownBody(run.world());
                        return b && b->body == body;
                    },
                    3000))
                break;
            run.steps(40);
            stages_.push_back(*shownBody(run.world()));
            stages_.back().unicorn = unicornPixels(run);
        }
        if (run.stepUntil([&] { return run.object(kWinPanel).isShown(); }, 3000)) {
            run.steps(20);
            endPanel_ =
                shot(run.framesRun(), {"InLevelUI/WinPanel/Card", "InLevelUI/WinPanel/Card/Title",
                                       "InLevelUI/WinPanel/Card/Coins", "InLevelUI/WinPanel/NextButton"});
            SceneObject& panel = run.object(kWinPanel);
            panel.setActive(false);
            behindPanel_ = run.redraw();
            panel.setActive(true);
        }
    }
    static void TearDownTestSuite() {
        stages_.clear();
        daily_.reset(), prompt_.reset(), running_.reset(), endPanel_.reset(), behindPanel_.reset();
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        if (!failure_.empty()) GTEST_FAIL() << failure_;
    }

    static inline std::string skip_, failure_;
    static inline std::optional<Shot> daily_, prompt_, running_, endPanel_;
    static inline std::optional<Texture> behindPanel_;
    static inline std::vector<StageShot> stages_;
};

// At the first launch the daily sign-in sits over everything, the start prompt included; signing in
// closes it and the prompt shows with its label, over the level's opening view.
TEST_F(EnglishRun, DailyPanelCoversThePromptUntilSignedInThenThePromptShows) {
    const Rect prompt = daily_->rects[kPrompt];
    const Rect card = daily_->rects["[UI]/DailyRewardPanel/Card"];
    const Rect signIn = daily_->rects["[UI]/DailyRewardPanel/Card/SignInBtn"];
    // Where the card covers the prompt, left of the sign-in button (which is as pink as the prompt),
    // inside the card's border band.
    constexpr float kBorder = 12;
    const Rect covered{prompt.x, card.y + kBorder, signIn.x - 10 - prompt.x,
                       prompt.yMax() - card.y - kBorder};
    ASSERT_TRUE(covered.height > 20 && covered.width > 20)
        << "the prompt and the daily card no longer overlap; pick another check";
    const Rgba8 cardColour{255, 244, 249, 255};
    const PixelStats onCard =
        MeanOver(daily_->screen, covered, [&](Rgba8 p) { return near(p, cardColour, 8); });
    EXPECT_GT(onCard.count, 0.95 * covered.width * covered.height)
        << "the daily card is not on top of the prompt";
    const Rect title = daily_->rects["[UI]/DailyRewardPanel/Card/Title"];
    EXPECT_GT(MeanOver(daily_->screen, title, [](Rgba8 p) { return p.g < 180; }).count,
              0.03 * title.width * title.height)
        << "no glyphs in the daily panel's title";

    // Signed in: the same pixels are the prompt's pink band now, with white glyphs of "Tap to start".
    const Rect band = prompt_->rects[kPrompt];
    const PixelStats pink = MeanOver(prompt_->screen, covered, [](Rgba8 p) { return p.g < 200; });
    EXPECT_GT(pink.count, 0.8 * covered.width * covered.height) << str(MeanOver(prompt_->screen, covered));
    EXPECT_GT(pink.r, 225) << str(pink);
    EXPECT_LT(pink.g, 180) << str(pink);
    EXPECT_GT(pink.b, pink.g + 25) << str(pink);
    const auto white = [](Rgba8 p) { return std::min({p.r, p.g, p.b}) > 235; };
    const PixelStats label = MeanOver(prompt_->screen, band, white);
    EXPECT_GT(label.count, 0.015 * band.width * band.height) << "no label on the start prompt";
    EXPECT_LT(label.count, 0.4 * band.width * band.height) << "the prompt is washed out: " << str(label);
}

// The level in play from the follow camera: sky above, grass beside the track, the track below.
TEST_F(EnglishRun, LevelSceneShowsSkyGrassAndTrack) {
    ASSERT_FALSE(stages_.empty());
    const Texture& t = running_->screen;
    const int w = t.width(), h = t.height();
    const auto band = [&](float x0, float x1, float yTop0, float yTop1) {  // fractions, y from the top
        return MeanOver(t, Rect{x0 * w, (1 - yTop1) * h, (x1 - x0) * w, (yTop1 - yTop0) * h});
    };
    const PixelStats sky = band(0.35f, 0.65f, 0.005f, 0.03f);
    EXPECT_GT(sky.b, sky.r + 15) << "sky " << str(sky);
    EXPECT_GT(sky.b, 200) << "sky " << str(sky);
    const PixelStats grass = band(0.0f, 0.08f, 0.55f, 0.6f);
    EXPECT_GT(grass.g, grass.r + 15) << "grass " << str(grass);
    EXPECT_GT(grass.g, grass.b + 15) << "grass " << str(grass);
    const PixelStats track = band(0.35f, 0.65f, 0.9f, 0.98f);
    EXPECT_GT(std::min({track.r, track.g, track.b}), 225) << "track " << str(track);
}

// Each stage shows its own body: muddy brown at the start, then pink, lavender and white bodies.
TEST_F(EnglishRun, UnicornColourFollowsItsStage) {
    ASSERT_EQ(stages_.size(), 4u) << "the run did not reach every body";
    struct Expect {
        const char* body;
        bool muddy;
        std::function<bool(const PixelStats&)> hue;
        const char* looks;
    };
    const Expect table[] = {
        {"U1", true,
         [](const PixelStats& s) { return s.r > s.g + 15 && s.g > s.b + 8 && luminance(s) < 170; },
         "muddy brown"},
        {"U2", false, [](const PixelStats& s) { return s.r > s.b + 8 && s.b > s.g + 4; }, "pink"},
        {"U3", false, [](const PixelStats& s) { return s.b > s.r + 8 && s.r > s.g + 4; }, "lavender"},
        {"U4", false,
         [](const PixelStats& s) {
             return std::max({s.r, s.g, s.b}) - std::min({s.r, s.g, s.b}) < 12 && luminance(s) > 180;
         },
         "white"},
    };
    for (size_t i = 0; i < stages_.size(); ++i) {
        const StageShot& s = stages_[i];
        SCOPED_TRACE(s.body + ": " + str(s.unicorn));
        EXPECT_EQ(s.body, table[i].body);
        EXPECT_EQ(s.muddy, table[i].muddy);
        EXPECT_GT(s.unicorn.count, 20000) << "the unicorn is hardly on screen";
        EXPECT_TRUE(table[i].hue(s.unicorn)) << "does not look " << table[i].looks;
    }
    EXPECT_GT(luminance(stages_[3].unicorn), luminance(stages_[0].unicorn) + 25)
        << "the last body is no brighter";
}

// After the win the end panel dims the scene and shows its card, with the coins earned, and the
// next-level button below it.
TEST_F(EnglishRun, EndPanelShowsAfterTheWin) {
    ASSERT_TRUE(endPanel_) << "no end panel within the run";
    const Texture& t = endPanel_->screen;
    const Rect card = endPanel_->rects["InLevelUI/WinPanel/Card"];
    const Rect button = endPanel_->rects["InLevelUI/WinPanel/NextButton"];
    const Rect title = endPanel_->rects["InLevelUI/WinPanel/Card/Title"];
    const Rect coins = endPanel_->rects["InLevelUI/WinPanel/Card/Coins"];
    EXPECT_LT(button.yMax(), card.y) << "the button overlaps the card";
    EXPECT_LT(coins.yMax(), title.y) << "the coins overlap the title";
    // The card below the coins earned: the card's colour and nothing else.
    const Rect plain{card.x + 60, card.y + 10, card.width - 120, coins.y - card.y - 20};
    ASSERT_GT(plain.height, 20) << "the coins reach the card's edge";
    const Rgba8 cardColour{250, 242, 248, 255};
    EXPECT_GT(MeanOver(t, plain, [&](Rgba8 p) { return near(p, cardColour, 12); }).count,
              0.95 * plain.width * plain.height)
        << str(MeanOver(t, plain));
    // The title after a win: pink glyphs on the card.
    const PixelStats ink = MeanOver(t, title, [&](Rgba8 p) { return !near(p, cardColour, 40); });
    EXPECT_GT(ink.count, 0.05 * title.width * title.height) << "no title on the card";
    EXPECT_GT(ink.r, ink.g + 40) << str(ink);
    const PixelStats face = MeanOver(t, button, [](Rgba8 p) { return p.g < 200; });
    EXPECT_GT(face.count, 0.6 * button.width * button.height);
    EXPECT_GT(face.r, 235) << str(face);
    EXPECT_LT(face.g, 160) << str(face);
    EXPECT_GT(MeanOver(t, button,
                       [](Rgba8 p) {
                           return std::min({p.r, p.g, p.b}) > 235;
                       })
                  .count,
              0.015 * button.width * button.height)
        << "no label on the next-level button";
    // Below the card the scene shows through the backdrop, darker than without the panel.
    const Rect below{0, 0, static_cast<float>(t.width()), card.y - 40};
    const PixelStats dimmed = MeanOver(t, below), plainScene = MeanOver(*behindPanel_, below);
    EXPECT_LT(luminance(dimmed), luminance(plainScene) - 25) << str(dimmed) << " against " << str(plainScene);
}

// The glyphs of a label of `cells` characters: the ink's box is cut into that many cells, and each
// cell's ink is compared with every other's, at the horizontal shift where they match best (advances
// need not fill the cells exactly). Missing-glyph boxes match; real characters do not. Returns the
// smallest share of ink pixels that two cells do not have in common.
double smallestGlyphDifference(const Texture& t, Rect area, int cells, const std::function<bool(Rgba8)>& ink,
                               std::string& why) {
    int x0 = t.width(), x1 = -1, y0 = t.height(), y1 = -1;
    for (int y = std::max(0, int(area.y)); y < std::min(t.height(), int(area.yMax())); ++y)
        for (int x = std::max(0, int(area.x)); x < std::min(t.width(), int(area.xMax())); ++x)
            if (ink(t.pixel(x, y)))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) {
        why = "no ink at all";
        return 0;
    }
    const int cw = (x1 - x0 + 1) / cells;
    const auto at = [&](int x, int y) { return x >= x0 && x <= x1 && ink(t.pixel(x, y)); };
    double smallest = 1;
    for (int a = 0; a < cells; ++a) {
        int filled = 0;
        for (int y = y0; y <= y1; ++y)
            for (int dx = 0; dx < cw; ++dx) filled += at(x0 + a * cw + dx, y);
        if (filled < cw * (y1 - y0 + 1) / 30) why += "cell " + std::to_string(a) + " is nearly blank; ";
        for (int b = a + 1; b < cells; ++b) {
            double best = 1;
            for (int shift = -cw / 3; shift <= cw / 3; ++shift) {
                int either = 0, one = 0;
                for (int y = y0; y <= y1; ++y)
                    for (int dx = 0; dx < cw; ++dx) {
                        const bool p = at(x0 + a * cw + dx, y), q = at(x0 + b * cw + dx + shift, y);
                        either += p || q, one += p != q;
                    }
                if (either) best = std::min(best, double(one) / either);
            }
            smallest = std::min(smallest, best);
        }
    }
    return smallest;
}

// Started in Chinese: the daily panel's title and, once signed in, the start prompt show Chinese
// characters, each its own glyph (no missing-glyph boxes, no blanks).
TEST(ChineseRun, LabelsShowChineseGlyphs) {
    try {
        sharedContext();
    } catch (const GlUnavailable& e) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << e.what();
    }
    ScreenRunOptions o;
    o.language = "zh-Hans";
    o.script = std::to_string(kSignInFrame) + " click " + kDaily + "/Card/SignInBtn\n";
    GameScreenRun run(o);
    const std::string titlePath = std::string(kDaily) + "/Card/Title";
    const Texture daily = run.drawFrame(5);
    ASSERT_EQ(run.object(titlePath).getComponent<UiText>()->text, "每日签到");
    const Texture prompt = run.drawFrame(85);
    ASSERT_EQ(run.object(std::string(kPrompt) + "/Label").getComponent<UiText>()->text, "点击开始");

    struct Case {
        const char* what;
        const Texture& screen;
        Rect area;
        std::function<bool(Rgba8)> ink;
    };
    const Case cases[] = {
        {"daily title", daily, run.screenRect(titlePath), [](Rgba8 p) { return p.g < 180; }},
        {"start prompt", prompt, run.screenRect(kPrompt),
         [](Rgba8 p) {
             return std::min({p.r, p.g, p.b}) > 235;
         }},
    };
    for (const Case& c : cases) {
        std::string why;
        const double difference = smallestGlyphDifference(c.screen, c.area, 4, c.ink, why);
        EXPECT_TRUE(why.empty()) << c.what << ": " << why;
        EXPECT_GT(difference, 0.3) << c.what << ": two characters draw alike (missing-glyph boxes?)";
    }
}

}  // namespace
}  // namespace gg::testing

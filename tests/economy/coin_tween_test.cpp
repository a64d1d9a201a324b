// Coin flights: burst shares and landing order, the pool, single coins, the middle points, and the two
// callers (the test panel and the demo).
#include <gmock/gmock.h>

#include "game/economy/coin_amount_panel.h"
#include "game/economy/coin_tween_demo.h"
#include "game/economy/coin_tween_panel.h"
#include "game/economy/test_panel.h"
#include "game/services/sfx_manager.h"
#include "platform/media/audio_clip.h"
#include "platform/ui/ui_system.h"
#include "tests/economy/coin_fixture.h"
#include "tests/economy/coin_scene.h"

namespace gg::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// Runs each test on the coin screens and records the wallet after each write, so tests can check
// both how much a flight pays and in how many steps.
class CoinTweenTest : public EconomyTest {
protected:
    CoinTweenPanel* panel = nullptr;
    SceneObject* icon = nullptr;
    std::vector<mpz_class> credits;  // the wallet's amount after each write

    void SetUp() override {
        EconomyTest::SetUp();
        // Registration calls back immediately, so credits already holds one entry here; load()
        // clears it.
        CoinManager::OnCoinChanged([this](std::string) { credits.push_back(CoinManager::Coin()); });
        load(coinUi());
    }
    // Looks up the panel and the icon again after loading. A test with its own scene should come
    // through here, or both pointers would still refer to the earlier scene's objects.
    void load(const std::string& ui) {
        loadScene(ui);
        panel = &comp<CoinTweenPanel>("[UI]/CoinTweenPanel");
        icon = &at("[UI]/CoinAmountPanel/CoinText/CoinIcon");
        credits.clear();
    }
    // Both conditions are needed: a landed coin stays active while it fades, and a freed coin
    // stays in the pool but is inactive.
    int flying() const {
        int n = 0;
        for (auto& c : panel->coinTweens) n += c->object().activeSelf() && c->tweenTimer < 1;
        return n;
    }
};

TEST_F(CoinTweenTest, ABurstCreditsEqualSharesAndTheLastCoinToLandBringsTheRemainderAndTheCallback) {
    struct Case {
        int amount, share, last;
    };
    // A burst has 20 coins and the share is a whole division. 205 / 20 gives 10, nineteen coins
    // bring 190, and the last brings the other 15. With 7 the share is 0 and the last coin brings
    // everything.
    for (const Case c : {Case{300, 15, 15}, Case{7, 0, 7}, Case{205, 10, 15}}) {
        SCOPED_TRACE(c.amount);
        const mpz_class before = CoinManager::Coin();
        credits.clear();
        // Holds the number of wallet writes made when the callback ran, or -1 if it never did. The
        // 20 expected below means that the callback follows the last coin's write.
        int creditsAtCallback = -1;
        panel->ShowCoins(vec3(540, 400, 0), icon, c.amount, 1,
                         [&] { creditsAtCallback = static_cast<int>(credits.size()); });
        // Indexed by the coin's own number and not by its place in the pool, since later cases
        // reuse pooled coins.
        std::vector<int> landedAt(20, -1);  // the frame each coin landed in
        // 90 frames are 1.5 seconds, enough for the slowest coin, which needs one. The first frame
        // that shows the timer at exactly 1 is kept as the landing frame.
        for (int f = 0; f < 90; ++f) {
            frames(1);
            for (auto& coin : panel->coinTweens)
                if (coin->tweenTimer == 1 && landedAt[coin->index] < 0) landedAt[coin->index] = f;
        }
        // Has to hold before the order is compared, because a coin that never landed would leave
        // -1 and make the comparisons meaningless.
        ASSERT_THAT(landedAt, Each(::testing::Ge(0)));
        // Higher numbers land first; coin 0 lands last, alone.
        for (int i = 0; i < 19; ++i) EXPECT_GE(landedAt[i], landedAt[i + 1]) << i;
        EXPECT_GT(landedAt[0], landedAt[1]);
        // Every coin writes and notifies, a share of 0 included; coin 0 comes last with the rest.
        ASSERT_EQ(credits.size(), 20u);
        // The credits are running totals. For 205 they rise by 10, 20 and so on to 190, and the
        // last entry is checked apart because it carries the remainder.
        for (size_t i = 0; i < 19; ++i) EXPECT_EQ(credits[i], before + c.share * static_cast<int>(i + 1));
        EXPECT_EQ(credits.back(), before + c.amount);
        EXPECT_EQ(credits[19] - credits[18], c.last);
        EXPECT_EQ(creditsAtCallback, 20);
        seconds(0.5);  // the landed coins grow, fade and free themselves
    }
}

TEST_F(CoinTweenTest, CoinZeroTakesOneSecondAndTheFastestAboutAThird) {
    panel->ShowCoins(vec3(540, 400, 0), icon, 300, 1, nullptr);
    const auto& pool = panel->coinTweens;
    // 20 frames at 2.9 per second make 0.967 of the way, and the 21st makes 1.015, which is held
    // at 1. In a first burst the place in the pool matches the coin's number.
    frames(20);  // 0.33 s: coin 19 (2.9 per second) is just short
    EXPECT_LT(pool[19]->tweenTimer, 1);
    frames(1);
    EXPECT_EQ(pool[19]->tweenTimer, 1);
    frames(38);
    EXPECT_LT(pool[0]->tweenTimer, 1);
    // This makes 61 frames, one more than coin 0 needs on paper, which leaves room for sixty steps
    // of 1/60 adding up to slightly under 1.
    frames(2);
    EXPECT_EQ(pool[0]->tweenTimer, 1);
}

TEST_F(CoinTweenTest, TheFirstFrameShowsTheStartAndALandedCoinGrowsFadesAndFreesItself) {
    panel->ShowSingleCoin(vec3(100, 200, 0), icon, 10, 0, 2, nullptr);
    CoinTween& coin = *panel->coinTweens.front();
    frames(1);
    // The first frame places the coin before its progress shows, so the position equals the start
    // exactly.
    EXPECT_EQ(coin.object().position(), vec3(100, 200, 0));
    // At speed 2 the flight takes 30 frames, so the coin has landed by now but is still visible
    // for its closing effect.
    seconds(0.5);
    ASSERT_EQ(coin.tweenTimer, 1);
    EXPECT_TRUE(coin.object().activeSelf());
    seconds(0.15);
    EXPECT_GT(coin.object().localScale().x, 1.2f);
    EXPECT_LT(coin.image->color.a, 0.9f);
    seconds(0.2);
    // Inactive is what makes a coin free for the next flight; it stays in the pool.
    EXPECT_FALSE(coin.object().activeSelf());
}

TEST_F(CoinTweenTest, ASingleCoinAtSpeedTwoLandsAfterHalfASecondWithTheWholeAmount) {
    const mpz_class before = CoinManager::Coin();
    int done = 0;
    panel->ShowSingleCoin(vec3(100, 200, 0), icon, 300, 1, 2, [&] { ++done; });
    frames(29);
    EXPECT_TRUE(credits.empty());
    frames(2);
    // A single coin pays all 300 in one write, unlike a burst, which splits the amount.
    EXPECT_THAT(credits, ElementsAre(before + 300));
    EXPECT_EQ(done, 1);
}

TEST_F(CoinTweenTest, ThePoolOnlyGrowsWhenTooFewCoinsAreFree) {
    EXPECT_TRUE(panel->coinTweens.empty());
    panel->ShowCoins(vec3(0), icon, 100, 1, nullptr);
    EXPECT_EQ(panel->coinTweens.size(), 20u);
    // 0.2 seconds is less than the 0.345 that the fastest coin needs, so all twenty are still busy
    // and the second burst needs twenty new ones.
    seconds(0.2);
    panel->ShowCoins(vec3(0), icon, 100, 1, nullptr);  // the first burst still flies
    EXPECT_EQ(panel->coinTweens.size(), 40u);
    EXPECT_EQ(flying(), 40);
    seconds(2);
    EXPECT_EQ(flying(), 0);
    panel->ShowCoins(vec3(0), icon, 100, 1, nullptr);
    // The burst takes 20 of the 40 free coins and this one takes another, so 21 fly and the pool
    // keeps its size.
    panel->ShowSingleCoin(vec3(0), icon, 100, 1, 1, nullptr);
    EXPECT_EQ(panel->coinTweens.size(), 40u);
    // New coins are made under "Coins".
    for (auto& c : panel->coinTweens) EXPECT_EQ(c->object().parent(), &at("[UI]/CoinTweenPanel/Coins"));
    EXPECT_EQ(flying(), 21);
}

TEST_F(CoinTweenTest, MiddlePointsSpreadByTypeAroundMidAndTypeZeroGoesThroughItsCentre) {
    const vec3 centre = at("[UI]/CoinTweenPanel/Mid").position();
    struct Range {
        int type;
        float xMin, xMax, yMin, yMax;
        bool wholeX;
    };
    // Offsets from Mid in units, not pixels. Type 1 may have a fractional x; the other types land
    // on whole units in x, and all five do so in y.
    const Range ranges[] = {{1, -1.5f, 1.5f, -2, -1, false},
                            {2, -2, 3, -3, -1, true},
                            {3, -5, 6, -3, 2, true},
                            {4, -5, 6, -3, -1, true},
                            {5, -5, 7, -8, -1, true}};
    for (CanvasRenderMode mode : {CanvasRenderMode::ScreenOverlay, CanvasRenderMode::ScreenCamera}) {
        panel->canvasRenderMode = mode;
        // One unit is 100 in overlay mode and 1 in camera mode; dividing by it lets one table of
        // ranges serve both.
        const float unit = mode == CanvasRenderMode::ScreenCamera ? 1 : 100;
        for (const Range& r : ranges) {
            // Many draws per type, since a single point inside the range would say little about
            // its edges. The small tolerances absorb float error from the scaling.
            for (int i = 0; i < 200; ++i) {
                const vec3 d = (panel->GetMidPos(r.type) - centre) / unit;
                EXPECT_GE(d.x, r.xMin - 1e-4f);
                EXPECT_LE(d.x, r.xMax + 1e-4f);
                EXPECT_GE(d.y, r.yMin - 1e-4f);
                EXPECT_LE(d.y, r.yMax + 1e-4f);
                EXPECT_NEAR(d.y, std::round(d.y), 1e-3);
                if (r.wholeX) {
                    EXPECT_NEAR(d.x, std::round(d.x), 1e-3);
                }
                EXPECT_EQ(d.z, 0);
            }
        }
        // Types outside 1 to 5 add no offset and give the centre itself, negative ones included.
        for (int type : {0, 6, -1}) EXPECT_EQ(panel->GetMidPos(type), centre);
    }
    panel->ShowCoins(vec3(0), icon, 20, 0, nullptr);
    for (auto& c : panel->coinTweens) EXPECT_EQ(c->midPos, centre);
}

TEST_F(CoinTweenTest, ACoinFollowsItsTargetWhileItMoves) {
    SceneObject& target = world().createObject("Target");
    target.setPosition(vec3(1000, 1000, 0));
    panel->ShowSingleCoin(vec3(0), &target, 1, 0, 1, nullptr);
    seconds(0.5);
    target.setPosition(vec3(-500, 1500, 0));
    // 30 + 29 frames have run, and each draws the progress reached before it, hence 58. The
    // target's old place is about 1581 away from the new one, so a coin still heading there would
    // miss the limit of 100 by far.
    frames(29);  // drawn at progress 58 / 60: almost at the target's new place
    const vec3 p = panel->coinTweens.front()->object().position();
    EXPECT_LT(glm::distance(p, vec3(-500, 1500, 0)), 100.0f);
}

TEST_F(CoinTweenTest, ANegativeRewardIsRefused) {
    EXPECT_THROW(panel->ShowCoins(vec3(0), icon, -20, 1, nullptr), std::invalid_argument);
    EXPECT_THROW(panel->ShowSingleCoin(vec3(0), icon, -1, 1, 1, nullptr), std::invalid_argument);
    // The refusal comes before any coin is sent off, so nothing is left in flight that could still
    // pay.
    EXPECT_EQ(flying(), 0);
}

TEST_F(CoinTweenTest, TheCoinCounterShowsEveryLandingAndItsIconIsTheTarget) {
    UiText& label = comp<UiText>("[UI]/CoinAmountPanel/CoinText");
    EXPECT_EQ(label.text, "600");
    panel->ShowCoins(vec3(540, 300, 0), icon, 1000, 1, nullptr);
    // Between the first landing at about 0.35 seconds and the last at 1 second, so the label must
    // have left 600 without reaching 1600.
    seconds(0.6);
    const std::string midway = label.text;
    seconds(0.6 + CoinAmountPanel::kCountUpSeconds);  // the label counts up after the last landing
    EXPECT_EQ(label.text, "1.6K");
    EXPECT_NE(midway, "600");
    EXPECT_NE(midway, "1.6K");
    EXPECT_EQ(&comp<CoinAmountPanel>("[UI]/CoinAmountPanel").coinImg->object(), icon);
}

// The label only shows the wallet: a rise counts up through the amounts between while the icon
// punches; a fall shows at once.
TEST_F(CoinTweenTest, TheCounterCountsUpToARiseAndShowsAFallAtOnce) {
    UiText& label = comp<UiText>("[UI]/CoinAmountPanel/CoinText");
    CoinManager::SetCoin(CoinManager::Coin() + 400);
    EXPECT_EQ(CoinManager::Coin(), 1000);
    seconds(CoinAmountPanel::kCountUpSeconds / 2);
    // Works because amounts below 1000 are shown as plain digits; from a text such as 1.2K, stoi
    // would read just 1.
    const int midway = std::stoi(label.text);
    EXPECT_GT(midway, 600);
    EXPECT_LT(midway, 1000);
    EXPECT_GT(icon->localScale().x, 1.0f) << "the icon does not punch";
    seconds(CoinAmountPanel::kCountUpSeconds);
    EXPECT_EQ(label.text, "1K");
    EXPECT_NEAR(icon->localScale().x, 1.0f, 1e-3);
    CoinManager::SetCoin(300);
    // No frame runs after SetCoin, so the label has to change within the call itself.
    EXPECT_EQ(label.text, "300");
}

TEST_F(CoinTweenTest, TheTestPanelPlaysSoundZeroAndFlies200CoinsToTheCounter) {
    load(
        R"({"name": "SFX", "components": [{"type": "AudioSource"}, {"type": "SFXManager"}]},
            {"name": "BGM", "components": [{"type": "AudioSource"}, {"type": "BGMManager"}]},
            {"name": "Audio", "components": [{"type": "AudioManager", "fields": {"sfxManager": {"ref": "SFX"},
                                                                              "bgmManager": {"ref": "BGM"}}}]},)" +
        coinUi(
            R"(, {"name": "Test", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [0, -500]}},
                      {"type": "UiImage"}, {"type": "TestPanel"}, {"type": "UiButton", "fields": {"onClick": [
                       {"target": {"ref": "[UI]/Test"}, "method": "OnBtnClick"}]}}]})"));
    // With a single clip in the list, sound 0 is "Ding", the name expected in the log. 80 samples
    // at 8000 per second last 10 ms.
    comp<SFXManager>("SFX").clip_list = {
        std::make_shared<AudioClip>("Ding", 8000, 1, std::vector<float>(80))};
    const mpz_class before = CoinManager::Coin();
    // Clicks through the UI, so the button's onClick binding to OnBtnClick is tested along with
    // the method.
    ASSERT_TRUE(UiSystem::of(world()).clickPath("[UI]/Test"));
    EXPECT_TRUE(log.contains("AudioManager:PlaySFXDing"));
    EXPECT_EQ(flying(), 20);
    for (auto& c : panel->coinTweens) EXPECT_EQ(c->targetTrans.get(), icon);
    seconds(1.1);
    EXPECT_EQ(CoinManager::Coin(), before + 200);
}

TEST_F(CoinTweenTest, TheDemoButtonsStartEveryShapeAndLogWhenDone) {
    std::string buttons;
    // Each entry starts with a comma; substr(1) below drops the first one so that the children
    // list is valid JSON.
    for (int i = 0; i < 8; ++i)
        buttons += R"(, {"name": "B)" + std::to_string(i) +
                   R"(", "components": [{"type": "UiRect"}, {"type": "UiImage"},
                        {"type": "UiButton"}]})";
    load(coinUi(R"(, {"name": "Demo", "components": [{"type": "UiRect"}, {"type": "CoinTweenDemo", "fields": {
                     "coinTweenPanel": {"ref": "[UI]/CoinTweenPanel"},
                     "targetTrans": {"ref": "[UI]/CoinAmountPanel/CoinText/CoinIcon"}}}],
                    "children": [)" +
                buttons.substr(1) + "]}"));
    auto& demo = comp<CoinTweenDemo>("[UI]/Demo");
    // The scene sets no buttons field, so the demo has to collect its eight child buttons by
    // itself.
    ASSERT_EQ(demo.buttons.size(), 8u);
    const mpz_class before = CoinManager::Coin();
    demo.buttons[2]->click();
    EXPECT_EQ(flying(), 20);
    for (auto& c : panel->coinTweens) EXPECT_EQ(c->targetTrans.get(), icon);
    seconds(1.1);
    EXPECT_EQ(log.count("Complete"), 1);
    demo.buttons[7]->click();  // a single coin of type 1 at speed 2
    EXPECT_EQ(flying(), 1);
    seconds(0.6);
    EXPECT_EQ(log.count("Complete"), 2);
    // The total of both flights, the burst and the single coin; what each one pays is not checked
    // separately.
    EXPECT_EQ(CoinManager::Coin(), before + 600);
}

}  // namespace
}  // namespace gg::testing

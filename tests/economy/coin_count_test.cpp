// The smaller coin effects: the count-up of a label and the gold burst.
#include <gmock/gmock.h>

#include "game/economy/add_gold_tween.h"
#include "game/economy/text_extend.h"
#include "game/framework/test_script.h"
#include "platform/input/scripted_input.h"
#include "tests/economy/coin_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Plays label count-ups and gold bursts in small scenes loaded from JSON, stepping the engine
// frame by frame and comparing what is shown. A count reads its start from the label's text and
// rewrites that text step by step; a burst moves its golds from one rect to another and holds
// canstart false while it runs. Both keep class-wide state reached through shared(), so a finish
// callback or a running count can outlive the call that set it. The last test drives both through
// scripted presses.
class CoinCountTest : public EconomyTest {
protected:
    UiText* label = nullptr;
    void SetUp() override {
        EconomyTest::SetUp();
        loadScene(R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
                      {"name": "Label", "components": [{"type": "UiText", "fields": {"text": "0"}}]},
                      {"name": "Other", "components": [{"type": "UiText", "fields": {"text": "0"}}]}]})");
        label = &comp<UiText>("[UI]/Label");
    }
    // The texts shown, one per 0.02 s step, until nothing changes for a while.
    std::vector<std::string> run(UiText& l) {
        // Frames are as long as one count step, so successive steps land in separate entries. Five
        // unchanged frames in a row end the loop, and 500 frames cap it if the text never settles.
        std::vector<std::string> shown;
        for (int quiet = 0, i = 0; quiet < 5 && i < 500; ++i) {
            const std::string before = l.text;
            frames(1, TextExtend::kStepSeconds);
            if (l.text != before)
                shown.push_back(l.text), quiet = 0;
            else
                ++quiet;
        }
        return shown;
    }
};

// The step is the distance over 50 in whole numbers, but the expected texts never move by less
// than 2: 100 to 90 goes down by 2, not by 10 / 50 = 0. From 5 to 10 the texts are 7 and 9, and
// then 10, because 11 would overshoot.
TEST_F(CoinCountTest, CountsInAtMostFiftyStepsThenShowsTheTargetAndCompletesOnce) {
    struct Case {
        const char* from;
        int to;
        std::vector<std::string> shown;
    };
    std::vector<std::string> up;
    for (int v = 100; v <= 5000; v += 100) up.push_back(std::to_string(v));
    // Steps of 2000; the 50th step is replaced by the target in the same frame.
    std::vector<std::string> big;
    // Gives 49 texts, 2000 to 98000. The 50th step would show 100000, but 100001 takes its place
    // within that frame, so run() never sees the round number.
    for (int v = 2000; v < 100000; v += 2000) big.push_back(std::to_string(v));
    big.push_back("100001");
    const Case cases[] = {
        {"0", 5000, up},
        {"100", 90, {"98", "96", "94", "92", "90"}},
        {"5", 10, {"7", "9", "10"}},
        {"0", 100001, big},
        {"-20",
         -50,
         {"-22", "-24", "-26", "-28", "-30", "-32", "-34", "-36", "-38", "-40", "-42", "-44", "-46", "-48",
          "-50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + std::to_string(c.to));
        label->setText(c.from);
        int done = 0;
        TextExtend::OnComplete(TextExtend::TextChangeTween(label, c.to), [&] { ++done; });
        EXPECT_THAT(run(*label), ElementsAreArray(c.shown));
        EXPECT_EQ(done, 1);
        // The callback is cleared once it has run; left in the shared state, it could fire again
        // at the end of the next case's count.
        EXPECT_FALSE(TextExtend::shared().oncomplete);
    }
}

// With no distance to cover no routine starts, so nothing ever reaches the point where the
// callback is called and cleared. It stays registered in the shared state.
TEST_F(CoinCountTest, CountingToTheValueShownDoesNothingAndKeepsTheCallback) {
    label->setText("70");
    int done = 0;
    TextExtend::OnComplete(label, [&] { ++done; });
    TextExtend::TextChangeTween(label, 70);
    EXPECT_EQ(label->runningRoutines(TextExtend::kRoutineName), 0);
    seconds(1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(TextExtend::shared().oncomplete);
}

TEST_F(CoinCountTest, ANewCountOnTheSameLabelReplacesTheRunningOne) {
    TextExtend::TextChangeTween(label, 5000);
    frames(3, TextExtend::kStepSeconds);
    TextExtend::TextChangeTween(label, 0);
    EXPECT_EQ(label->runningRoutines(TextExtend::kRoutineName), 1);
    run(*label);
    EXPECT_EQ(label->text, "0");
}

// The second call names Other, yet the running routine goes on writing to the first label, now
// towards 700. Two seconds are 120 frames, enough for 50 steps of two frames.
TEST_F(CoinCountTest, ACountOnAnotherLabelRetargetsTheRunningOne) {
    TextExtend::TextChangeTween(label, 5000);
    frames(5, TextExtend::kStepSeconds);
    TextExtend::TextChangeTween(&comp<UiText>("[UI]/Other"), 700);
    seconds(2);
    EXPECT_EQ(label->text, "700");
}

// FAIL is reached only if the call returns normally. The message must give both the label's path
// and its text, so the faulty label can be found in a scene.
TEST_F(CoinCountTest, ALabelThatIsNotANumberIsAnError) {
    label->setText("1.2K");
    try {
        TextExtend::TextChangeTween(label, 10);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("'[UI]/Label' shows '1.2K'"));
    }
}

class GoldBurstTest : public EconomyTest {
protected:
    AddGoldTween* gold = nullptr;
    void SetUp() override {
        EconomyTest::SetUp();
        std::string golds, refs;
        // Builds two matching lists, the gold objects and the references to them by path, with a
        // comma before every entry but the first. The golds start at scale 0 in x and y, hence
        // unseen.
        for (int k = 0; k < 3; ++k) {
            golds += std::string(k ? "," : "") + R"({"name": "G)" + std::to_string(k) +
                     R"(", "scale": [0, 0, 1], "components": [{"type": "UiRect"}, {"type": "UiImage"}]})";
            refs += std::string(k ? "," : "") + R"({"ref": "[UI]/Burst/G)" + std::to_string(k) + R"("})";
        }
        // Target sits under Bar, not directly under [UI], so the flight has to cross from one
        // parent's coordinates to another's.
        loadScene(R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
              {"name": "Start", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [-200, -300]}}]},
              {"name": "Bar", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [0, 800]}}],
               "children": [{"name": "Target", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [300, 50]}}]}]},
              {"name": "Burst", "components": [{"type": "UiRect"}, {"type": "AddGoldTween", "fields": {"GoldsRect": [)" +
                  refs + "]}}], \"children\": [" + golds + "]}]}");
        gold = &comp<AddGoldTween>("[UI]/Burst");
    }
    UiRect& rect(const std::string& path) { return comp<UiRect>(path); }
};

TEST_F(GoldBurstTest, GoldsFanOutFlyToTheTargetAndAreHiddenAfterASecond) {
    ASSERT_EQ(AddGoldTween::shared().addgoldtween.get(), gold);
    UiRect& start = rect("[UI]/Start");
    UiRect& target = rect("[UI]/Bar/Target");
    gold->StartTween(&start, &target);
    EXPECT_FALSE(gold->canstart);
    SceneObject& g0 = at("[UI]/Burst/G0");
    // The golds are shown by StartTween itself, before any frame has run.
    EXPECT_EQ(g0.localScale(), vec3(1));
    frames(12);  // 0.2 s: fanned out in a row from 100 units left of the start, 20 apart
    for (int k = 0; k < 3; ++k) {
        const vec3 p = gold->GoldsRect[k]->worldPosition();
        EXPECT_NEAR(p.x, start.worldPosition().x - 100 + 20 * k, 1e-2) << k;
        EXPECT_NEAR(p.y, start.worldPosition().y, 1e-2) << k;
    }
    // A burst asked for while one runs is ignored.
    gold->StartTween(&target, &start);
    // Start's parent is [UI], so finding G0 under Bar also shows that the call with swapped ends
    // did not take over.
    frames(1);
    EXPECT_EQ(g0.parent(), &at("[UI]/Bar"));  // flying within the target's parent
    frames(47);                               // 1 s: hidden and back home, ready again
    // 12 + 1 + 47 frames make the full second. Looking the golds up under Burst also proves that
    // they were moved back from Bar.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(at("[UI]/Burst/G" + std::to_string(k)).localScale(), vec3(0));
    EXPECT_TRUE(gold->canstart);
}

// Frame 20 is past the fan-out, which ends at frame 12, and well before the end at frame 60.
// Switching the object off must therefore do the clean-up that the finished burst would have done.
TEST_F(GoldBurstTest, HidingTheBurstMidwayLeavesItReadyForTheNext) {
    gold->StartTween(&rect("[UI]/Start"), &rect("[UI]/Bar/Target"));
    frames(20);
    at("[UI]/Burst").setActive(false);
    at("[UI]/Burst").setActive(true);
    EXPECT_TRUE(gold->canstart);
    for (auto& g : gold->GoldsRect) EXPECT_EQ(g->localScale(), vec3(0));
}

TEST_F(GoldBurstTest, TheTestScriptStartsTheBurstAndTheCountOnEachPress) {
    loadScene(R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
          {"name": "Start", "components": [{"type": "UiRect"}]},
          {"name": "Score", "components": [{"type": "UiText", "fields": {"text": "0"}}]},
          {"name": "Burst", "components": [{"type": "UiRect"}, {"type": "AddGoldTween", "fields": {"GoldsRect": [
              {"ref": "[UI]/Burst/G"}]}}], "children": [{"name": "G", "components": [{"type": "UiRect"}]}]}]},
        {"name": "Script", "components": [{"type": "TestScript", "fields": {"xmltext": {"asset": "UI/DemoWeapons"},
          "rect": {"ref": "[UI]/Start"}, "text": {"ref": "[UI]/Score"}}}]})");
    // The leading numbers are frames. The second press, at 200, comes after the first count has
    // ended: 50 steps of two frames take about 100 frames.
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::parse("3 down 10 10\n4 up 10 10\n200 down 10 10\n201 up 10 10\n", "test")));
    // The pointer from SetUp belongs to the scene loaded before, so it is fetched again from the
    // new one.
    gold = &comp<AddGoldTween>("[UI]/Burst");
    frames(5);
    EXPECT_FALSE(gold->canstart);
    frames(185);  // each 0.02 s step waits for two frames of 1/60 s
    EXPECT_EQ(comp<UiText>("[UI]/Score").text, "5000");
    EXPECT_EQ(log.count("执行完毕"), 1);
    EXPECT_TRUE(gold->canstart);
    frames(12);  // the second press: the label shows 5000 already, so only the burst starts
    EXPECT_FALSE(gold->canstart);
    seconds(2);
    EXPECT_EQ(log.count("执行完毕"), 1);
    // The second press registered a callback, but its count from 5000 to 5000 never started, so
    // the callback is still waiting and the log line was not repeated.
    EXPECT_TRUE(TextExtend::shared().oncomplete);
}

}  // namespace
}  // namespace gg::testing

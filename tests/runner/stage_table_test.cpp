#include <gtest/gtest.h>

#include "tests/runner/runner_fixture.h"

namespace {

using gg::testing::RunnerFixture;
using Names = std::vector<std::string>;

struct Stage {
    int score;
    Names shown;
    const char* line;  // the stage line, or null when no range matches
};

// What shows at each score on the way up from 0, one fruit at a time.
const Stage kUp[] = {
    {1, {"u1", "u1InitialMud"}, nullptr},
    {2, {"u1"}, "变干净，当前分数为：2"},
    {3, {"u1"}, "变干净，当前分数为：3"},
    {4, {"u1", "u1Horn"}, "长角，当前分数为：4"},
    {5, {"u1", "u1Horn"}, "长角，当前分数为：5"},
    {6, {"u1", "u1Horn", "u1Wings"}, "长翅膀，当前分数为：6"},
    {7, {"u1", "u1Horn", "u1Wings"}, "长翅膀，当前分数为：7"},
    {8, {"u2"}, "变身为第二阶段，当前分数为：8"},
    {9, {"u2"}, "变身为第二阶段，当前分数为：9"},
    {10, {"u3"}, "变身为第三阶段，当前分数为：10"},
    {11, {"u3"}, "变身为第三阶段，当前分数为：11"},
    {12, {"u4"}, "变身为第四阶段，当前分数为：12"},
    {13, {"u4"}, "变身为第四阶段，当前分数为：13"},
    {14, {"u4", "u4SecondTail"}, "第四阶段2根尾巴，当前分数为：14"},
    {15, {"u4", "u4SecondTail"}, "第四阶段2根尾巴，当前分数为：15"},
    {16, {"u4", "u4SecondTail", "u4ThirdTail"}, "第四阶段3根尾巴，当前分数为：16"},
    {17, {"u4", "u4SecondTail", "u4ThirdTail"}, "第四阶段3根尾巴，当前分数为：17"},
    {18, {"u4", "u4SecondTail", "u4ThirdTail"}, nullptr},
};

// And on the way down, one mushroom at a time; the initial mud does not come back.
const Stage kDown[] = {
    {17, {"u4", "u4SecondTail", "u4ThirdTail"}, "第四阶段3根尾巴，当前分数为：17"},
    {15, {"u4", "u4SecondTail"}, "第四阶段2根尾巴，当前分数为：15"},
    {13, {"u4"}, "变身为第四阶段，当前分数为：13"},
    {11, {"u3"}, "变身为第三阶段，当前分数为：11"},
    {9, {"u2"}, "变身为第二阶段，当前分数为：9"},
    {7, {"u1", "u1Horn", "u1Wings"}, "长翅膀，当前分数为：7"},
    {5, {"u1", "u1Horn"}, "长角，当前分数为：5"},
    {3, {"u1"}, "变干净，当前分数为：3"},
    {1, {"u1"}, nullptr},
    {-1, {"u1"}, nullptr},
};

class StageTableTest : public RunnerFixture {
protected:
    // The lines of the last contact (stage line then pickup line).
    Names contactLines(const std::string& tag) {
        log_.clear();
        touch(tag);
        return log_.texts();
    }
};

TEST_F(StageTableTest, TheLevelBeginsMuddyOnTheFirstBody) {
    EXPECT_EQ(shownStage(), (Names{"u1", "u1InitialMud"}));
    EXPECT_EQ(pc().totalCount, 0);
}

TEST_F(StageTableTest, UpThroughEveryStageWithOneEffectPerNewStage) {
    int upgrades = 0;
    for (const Stage& s : kUp) {
        const Names lines = contactLines("Fruit");
        ASSERT_EQ(pc().totalCount, s.score);
        EXPECT_EQ(shownStage(), s.shown) << "score " << s.score;
        Names expected;
        if (s.line) expected.push_back(s.line);
        expected.push_back("吃到水果，分数为：" + std::to_string(s.score));
        EXPECT_EQ(lines, expected);
        if (s.score >= 2 && s.score <= 16 && s.score % 2 == 0) ++upgrades;
        EXPECT_EQ(childrenNamed(runner(), "UpgradeFX"), upgrades) << "score " << s.score;
    }
    EXPECT_EQ(upgrades, 8);
}

TEST_F(StageTableTest, DownThroughEveryStageWithoutEffectsAndNeverBelowMinusOne) {
    raiseTo(18);
    touch("Mushroom");  // 17
    const int effects = childrenNamed(runner(), "UpgradeFX");
    for (const Stage& s : kDown) {
        while (pc().totalCount > s.score + 1) touch("Mushroom");
        const Names lines = pc().totalCount == s.score ? Names{} : contactLines("Mushroom");
        ASSERT_EQ(pc().totalCount, s.score);
        EXPECT_EQ(shownStage(), s.shown) << "score " << s.score;
        if (s.score != 17) {
            Names expected;
            if (s.line) expected.push_back(s.line);
            expected.push_back("吃到毒蘑菇，分数为：" + std::to_string(s.score));
            EXPECT_EQ(lines, expected);
        }
    }
    EXPECT_EQ(childrenNamed(runner(), "UpgradeFX"), effects);
    // At -1 a mushroom would make -2: held at -1, and the line written after the hold shows -1.
    EXPECT_EQ(contactLines("Mushroom"), Names{"吃到毒蘑菇，分数为：-1"});
    EXPECT_EQ(pc().totalCount, -1);
}

TEST_F(StageTableTest, TheBigBodiesHandTheViewToTheirCameraAndBack) {
    tap();
    raiseTo(9);
    EXPECT_TRUE(pc().followCam->activeSelf());
    touch("Fruit");  // 10
    EXPECT_FALSE(pc().followCam->activeSelf());
    EXPECT_TRUE(pc().u4Cam->activeSelf());
    touch("Mushroom");  // 9
    EXPECT_TRUE(pc().followCam->activeSelf());
    EXPECT_TRUE(pc().u4Cam->activeSelf());  // left on: the follow camera, switched on last, shows
}

TEST_F(StageTableTest, EachBodyTakesOverTheAnimatorFlags) {
    raiseTo(7);
    gg::Animator& u1 = *pc().u1Player->getComponent<gg::Animator>();
    EXPECT_TRUE(u1.getBool("isFly"));
    touch("Fruit");  // 8: the second body, happy
    EXPECT_EQ(pc().anim.get(), pc().u2Player->getComponent<gg::Animator>());
    EXPECT_TRUE(pc().anim->getBool("isHappy"));
    touch("Mushroom");  // 7: the first body again, running and flying
    EXPECT_EQ(pc().anim.get(), &u1);
    EXPECT_TRUE(u1.getBool("isRun"));
    EXPECT_TRUE(u1.getBool("isFly"));
    touch("Mushroom");  // 6 keeps the wings
    touch("Mushroom");  // 5: wings off, no longer flying
    EXPECT_FALSE(u1.getBool("isFly"));
}

TEST_F(StageTableTest, MudIsCarriedDownOntoTheLowerBodyAndClearedByTheNextNewStage) {
    raiseTo(9);
    log_.clear();
    touch("Slit");  // 8: still the second body, now muddy
    EXPECT_EQ(shownStage(), (Names{"u2", "u2Mud", "greenGas"}));
    touch("Mushroom");  // 7: the first body comes back with its own mud
    EXPECT_EQ(shownStage(), (Names{"u1", "u1Mud", "u1Horn", "u1Wings", "greenGas"}));
    touch("Fruit");  // 8: a new stage washes it off
    EXPECT_EQ(shownStage(), (Names{"u2"}));
    touch("Fruit");
    touch("Slit");   // 8 from 9: a move within the range keeps the mud
    touch("Fruit");  // 9
    EXPECT_EQ(shownStage(), (Names{"u2", "u2Mud", "greenGas"}));
}

TEST_F(StageTableTest, ASlitOnTheSecondBodyAtEightSwapsBackAndMudsTheFirst) {
    raiseTo(8);
    tap();
    log_.clear();
    touch("Slit");
    EXPECT_EQ(pc().totalCount, 7);
    EXPECT_EQ(shownStage(), (Names{"u1", "u1Mud", "u1Horn", "u1Wings", "greenGas"}));
    EXPECT_TRUE(pc().u1Player->getComponent<gg::Animator>()->getBool("isSlip"));
    EXPECT_FLOAT_EQ(speed(), pc().playerOnMudMoveSpeed);
    EXPECT_EQ(log_.texts(), (Names{"长翅膀，当前分数为：7", "踩到泥巴，分数为：7"}));
    EXPECT_EQ(childrenNamed(runner(), "MudExplodeFX"), 1);
}

}  // namespace

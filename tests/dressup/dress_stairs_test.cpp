// The stairs: the score bands of the three score stairs (with and without mud), the climb, and the
// win and loss timelines.
#include <gtest/gtest.h>

#include "tests/dressup/dressup_fixture.h"

namespace gg::testing {
namespace {

// Plays the end of a run by handing stair tags to the controller and reading which camera came on:
// endCam for a loss, winCam for a win. climb sets score and mud before anything moves, starts the
// run, touches the finish line and then the stairs in order, stopping at the first that loses. The
// timeline tests step the rig's clock to fixed offsets from the deciding touch. A test that needs
// a second run calls TearDown and SetUp itself, since a decided run cannot be reused.
class StairsTest : public DressupTest {
protected:
    bool lost() { return shown("endCam"); }
    // Climbs the stairs from the finish line in order; returns the tag where the run was lost, or
    // "won" after the last one.
    std::string climb(int score, bool muddy, const std::vector<std::string>& stairs) {
        c->totalCount = score;
        obj("mud").setActive(muddy);
        run();
        touch("FinishLine");
        for (const std::string& tag : stairs) {
            // Twenty frames of 1/60 s put a third of a second between stairs, which gives the
            // routines started by one touch time to run before the next.
            frames(20);
            touch(tag);
            if (lost()) return tag;
        }
        return shown("winCam") ? "won" : "neither";
    }
};

TEST_F(StairsTest, TheScoreStairsWorkAsBands) {
    const std::vector<std::string> stairs = {"Step", "Step2", "Step", "Step4", "Step", "Step6", "StepEnd"};
    struct Case {
        int score;
        bool muddy;
        std::string end;
    };
    // Up to 1 ends at Step2, exactly 2 at Step4, 3 or 4 at Step6, and a clean 5 or more wins.
    // Among these cases mud changes only 5 and 9, turning the win into a loss at Step6.
    const Case cases[] = {
        {-1, false, "Step2"}, {0, false, "Step2"}, {1, false, "Step2"}, {2, false, "Step4"},
        {3, false, "Step6"},  {4, false, "Step6"}, {5, false, "won"},   {5, true, "Step6"},
        {2, true, "Step4"},   {9, false, "won"},   {9, true, "Step6"},  {1, true, "Step2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("score " + std::to_string(k.score) + (k.muddy ? " with mud" : ""));
        TearDown();
        SetUp();
        EXPECT_EQ(climb(k.score, k.muddy, stairs), k.end);
    }
}

TEST_F(StairsTest, BelowABandAStairStillStepsUp) {
    // A level without "Step2": a score of 1 at "Step4" climbs.
    EXPECT_EQ(climb(1, false, {"Step4", "StepEnd"}), "won");
    TearDown();
    SetUp();
    EXPECT_EQ(climb(0, false, {"Step", "Step6", "StepEnd"}), "won");
}

// Heights are measured from the start, so they add up: 0.2, then 0.4, then StepEnd adds another
// 0.4 to give 0.8.
TEST_F(StairsTest, EachStairLiftsTheRunnerAndTheLastOneLiftsTwiceAsHigh) {
    c->totalCount = 6;
    const float start = runner().y;
    touch("Step");
    frames(60);
    EXPECT_NEAR(runner().y - start, 0.2f, 1e-4);
    touch("Step6");
    frames(60);
    EXPECT_NEAR(runner().y - start, 0.4f, 1e-4);
    touch("StepEnd");
    frames(60);
    EXPECT_NEAR(runner().y - start, 0.8f, 1e-4);

    TearDown();
    SetUp();
    touch("FinishLine");
    touch("StepEnd");
    // No frame runs between the two touches, so both routines must be alive at once.
    EXPECT_EQ(c->runningRoutines("IEMoveToMid"), 1) << "the last stair does not stop the pull";
    EXPECT_EQ(c->runningRoutines("IEStepUp"), 1);
}

TEST_F(StairsTest, ALossTurnsAt05CriesAt2AndOpensThePanelAt6) {
    c->totalCount = 2;
    run();
    frames(10);
    touch("Step4");
    EXPECT_FALSE(shown("WavySpline"));
    EXPECT_FALSE(shown("followCam"));
    EXPECT_TRUE(shown("endCam"));
    EXPECT_TRUE(obj("Player").getComponent<BoxCollider>()->enabled()) << "the runner's trigger stays on";
    const vec3 stoppedAt = runner();
    // Steps whole frames and can overshoot by up to 1/60 s, about 0.017, so the checks keep 0.05 s
    // either side of each moment.
    auto at = [&](double seconds) {
        while (world().time().time < seconds) frames(1);
    };
    const double t0 = world().time().time;
    at(t0 + 0.45);
    EXPECT_EQ(c->runningRoutines("IETurnAround"), 0);
    at(t0 + 0.55);
    EXPECT_EQ(c->runningRoutines("IETurnAround"), 1);
    EXPECT_TRUE(nearlyEqual(runner(), stoppedAt)) << "the follower no longer carries the runner";
    at(t0 + 1.95);
    EXPECT_FALSE(shown("tears"));
    EXPECT_FALSE(animOf("Unicorn").getBool("isDead"));
    at(t0 + 2.05);
    EXPECT_TRUE(shown("tears"));
    EXPECT_TRUE(animOf("Unicorn").getBool("isDead"));
    at(t0 + 5.95);
    EXPECT_FALSE(shown("WinPanel"));
    at(t0 + 6.05);
    EXPECT_TRUE(shown("WinPanel"));
    const quat goal = obj("turnAround").rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; 0.999 allows
    // about 5 degrees.
    EXPECT_GT(std::abs(glm::dot(obj("Player").rotation(), goal)), 0.999f) << "turned to face turnAround";
    EXPECT_TRUE(shown("princessTears"));
}

TEST_F(StairsTest, AWinCelebratesWithThePrincessAndOpensThePanelAt3) {
    // The lowest winning score; the rig starts with the mud hidden, so the run is clean.
    c->totalCount = 5;
    run();
    touch("FinishLine");
    touch("StepEnd");
    EXPECT_TRUE(shown("WavySpline"));
    EXPECT_FALSE(shown("followCam"));
    EXPECT_TRUE(shown("winCam"));
    EXPECT_FALSE(shown("princessTears"));
    EXPECT_TRUE(animOf("princess").getBool("isWin"));
    EXPECT_TRUE(animOf("Unicorn").getBool("isWin"));
    const double t0 = world().time().time;
    while (world().time().time < t0 + 2.95) frames(1);
    EXPECT_FALSE(shown("WinPanel"));
    while (world().time().time < t0 + 3.05) frames(1);
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_TRUE(shown("Firework")) << "the fireworks go on when the panel opens";
    EXPECT_FALSE(shown("tears"));
}

}  // namespace
}  // namespace gg::testing

// Sequences: step boundaries, intervals, start values read when reached, loops, insert, clocks,
// pause and restart, kill by target.
#include "platform/tween/sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/tween/tween_test_support.h"

namespace gg::testing {
namespace {

constexpr float kStep = 1.0f / 16;

// x: 0 -> 10 in 1 s, hold 0.5 s, -> 4 in 1 s, then y: 0 -> 1 in 0.5 s; all linear. 3 s a loop.
Sequence threeSteps(Prop& p) {
    return std::move(Sequence()
                         .append(p.moveX(10, 1).ease(Ease::Linear))
                         .appendInterval(0.5f)
                         .append(p.moveX(4, 1).ease(Ease::Linear))
                         .append(p.moveY(1, 0.5f).ease(Ease::Linear)));
}

// Advances an engine to absolute times, in small steps.
struct Clock {
    TweenEngine& engine;
    float now = 0;
    void to(float t) {
        for (; now < t; now += kStep) engine.update(kStep, kStep);
    }
};

struct Sample {
    float at, x, y;
};

void expectSamples(Clock& clock, const Prop& p, const std::vector<Sample>& samples) {
    for (const auto& s : samples) {
        clock.to(s.at);
        EXPECT_NEAR(p.x, s.x, 1e-4) << "x at " << s.at;
        EXPECT_NEAR(p.y, s.y, 1e-4) << "y at " << s.at;
    }
}

TEST(Sequence, StepsPlayOneAfterAnotherAndIntervalsHold) {
    TweenEngine engine;
    Prop p;
    int completions = 0;
    auto seq = threeSteps(p);
    EXPECT_FLOAT_EQ(seq.duration(), 3);
    auto h = engine.play(std::move(seq).onComplete([&] { ++completions; }));
    Clock clock{engine};
    expectSamples(clock, p, {{0.9375f, 9.375f, 0}, {1, 10, 0}, {1.25f, 10, 0}, {1.4375f, 10, 0}});
    EXPECT_EQ(p.reads, 1);  // the second x step has not read yet
    expectSamples(clock, p, {{1.5625f, 9.625f, 0}, {2.4375f, 4.375f, 0}, {2.5f, 4, 0}, {2.5625f, 4, 0.125f}});
    expectSamples(clock, p, {{2.9375f, 4, 0.875f}});
    EXPECT_EQ(completions, 0);
    expectSamples(clock, p, {{3, 4, 1}});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.isActive());
}

TEST(Sequence, EachStepReadsItsStartWhenReachedAndKeepsItsEasing) {
    TweenEngine engine;
    Prop p;
    engine.play(
        Sequence().append(p.moveX(10, 1).ease(Ease::Linear)).appendInterval(0.5f).append(p.moveX(4, 1)));
    run(engine, 1.25f, kStep);
    p.x = 20;  // moved by someone else during the interval
    run(engine, 0.5f, kStep);
    EXPECT_FLOAT_EQ(p.x, 20 + (4 - 20) * applyEase(Ease::OutQuad, 0.25f));
}

TEST(Sequence, RestartLoopsReplayFromTheStartValues) {
    TweenEngine engine;
    Prop p;
    p.x = 3;
    engine.play(threeSteps(p).loops(kEndless));
    Clock clock{engine};
    // In each later loop: y back at its start at once, x replaying from 3.
    expectSamples(clock, p,
                  {{2.9375f, 4, 0.875f}, {3.0625f, 3.4375f, 0}, {4.25f, 10, 0}, {5.9375f, 4, 0.875f}});
    expectSamples(clock, p, {{30.5f, 6.5f, 0}, {32.75f, 4, 0.5f}});
    EXPECT_EQ(p.reads, 3);  // each step read once, in the first loop
}

TEST(Sequence, YoyoLoopsPlayBackwardStepByStep) {
    TweenEngine engine;
    Prop p;
    int completions = 0;
    engine.play(threeSteps(p).loops(2, LoopKind::Yoyo).onComplete([&] { ++completions; }));
    Clock clock{engine};
    // The way back mirrors the way out: y undone first, then the second x step, the interval, the first.
    expectSamples(clock, p,
                  {{2.75f, 4, 0.5f},
                   {3.25f, 4, 0.5f},
                   {3.5f, 4, 0},
                   {4.0625f, 7.375f, 0},
                   {4.4375f, 9.625f, 0},
                   {4.5625f, 10, 0},
                   {5.0625f, 9.375f, 0},
                   {5.9375f, 0.625f, 0}});
    EXPECT_EQ(completions, 0);
    expectSamples(clock, p, {{6, 0, 0}});
    EXPECT_EQ(completions, 1);
}

TEST(Sequence, StepsThatCoverSeveralLoopsLandWhereSmallStepsDo) {
    for (LoopKind kind : {LoopKind::Restart, LoopKind::Yoyo}) {
        for (float at : {4.25f, 7.0f, 10.5f, 100.0625f}) {
            SCOPED_TRACE(::testing::Message()
                         << (kind == LoopKind::Yoyo ? "yoyo" : "restart") << " at " << at);
            TweenEngine small, large;
            Prop a, b;
            small.play(threeSteps(a).loops(kEndless, kind));
            large.play(threeSteps(b).loops(kEndless, kind));
            Clock{small}.to(at);
            large.update(at, at);
            EXPECT_NEAR(a.x, b.x, 1e-3);
            EXPECT_NEAR(a.y, b.y, 1e-3);
        }
    }
    // A finite run crossed in one step ends where it should, direction included.
    TweenEngine engine;
    Prop p;
    int completions = 0;
    engine.play(threeSteps(p).loops(3, LoopKind::Yoyo).onComplete([&] { ++completions; }));
    engine.update(100, 100);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 1);
    EXPECT_EQ(completions, 1);
}

TEST(Sequence, InsertPlacesAStepBesideTheOthers) {
    TweenEngine engine;
    Prop p;
    auto seq = Sequence()
                   .append(p.moveX(1, 1).ease(Ease::Linear))
                   .append(p.moveX(0, 1).ease(Ease::Linear))
                   .insert(0.5f, p.moveY(2, 2).ease(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);
    engine.play(std::move(seq));
    Clock clock{engine};
    expectSamples(clock, p, {{0.5f, 0.5f, 0}, {1.5f, 0.5f, 1}, {2, 0, 1.5f}, {2.5f, 0, 2}});
}

TEST(Sequence, TweensInsideKeepTheirOwnLoops) {
    TweenEngine engine;
    Prop p;
    engine.play(Sequence()
                    .append(p.moveX(1, 0.5f).ease(Ease::Linear).loops(2, LoopKind::Yoyo))
                    .append(p.moveY(1, 1)));
    Clock clock{engine};
    expectSamples(clock, p, {{0.25f, 0.5f, 0}, {0.75f, 0.5f, 0}, {1, 0, 0}});
}

TEST(Sequence, UnscaledSequenceGoesOnAtTimeScaleZero) {
    TweenEngine engine;
    Prop scaled, unscaled;
    engine.play(Sequence().append(scaled.moveX(1, 1).ease(Ease::Linear)).appendInterval(1));
    engine.play(Sequence().append(unscaled.moveX(1, 1).ease(Ease::Linear)).appendInterval(1).unscaled());
    for (int i = 0; i < 4; ++i) engine.update(0, 0.125f);
    EXPECT_EQ(scaled.x, 0);
    EXPECT_FLOAT_EQ(unscaled.x, 0.5f);
}

TEST(Sequence, PauseHoldsAndRestartRewindsEveryStep) {
    // The shake of a button: grow, turn one way and back, shrink, rest; stopped and restarted by hand.
    TweenEngine engine;
    Prop p;
    p.x = 1;
    auto h = engine.play(Sequence()
                             .append(p.moveX(1.1f, 0.25f).ease(Ease::Linear))
                             .append(p.turnTo({0, 0, -10}, 0.0625f).ease(Ease::Linear))
                             .append(p.turnTo({0, 0, 10}, 0.125f).ease(Ease::Linear))
                             .append(p.moveX(1, 0.125f).ease(Ease::Linear))
                             .appendInterval(1)
                             .loops(kEndless));
    run(engine, 0.375f);  // grown, turned to -10, half way back to 10
    EXPECT_FLOAT_EQ(p.x, 1.1f);
    EXPECT_TRUE(sameRotation(p.rotation, quat(1, 0, 0, 0)));
    h.pause();
    run(engine, 1);
    EXPECT_FLOAT_EQ(p.x, 1.1f);
    h.restart();
    EXPECT_FLOAT_EQ(p.x, 1);  // every step that has run is back at its start
    EXPECT_TRUE(sameRotation(p.rotation, quat(1, 0, 0, 0)));
    EXPECT_TRUE(h.isPlaying());
    run(engine, 0.125f);
    EXPECT_NEAR(p.x, 1.05f, 1e-4);
}

TEST(Sequence, KillTargetReachesSequencesHoldingItsTweens) {
    TweenEngine engine;
    Prop prop, other;
    bool completed = false;
    engine.play(Sequence().append(other.moveX(1, 1)).append(prop.moveX(1, 1)).loops(kEndless).onComplete([&] {
        completed = true;
    }));
    engine.play(Sequence().append(other.moveY(1, 1)));
    engine.update(0.5f, 0.5f);
    EXPECT_EQ(engine.killTarget(&prop), 1);  // not yet reached, still held
    EXPECT_EQ(engine.runningCount(), 1u);
    const float x = other.x;
    run(engine, 2);
    EXPECT_EQ(other.x, x);
    EXPECT_EQ(other.y, 1);
    EXPECT_FALSE(completed);

    // With complete: a finite sequence plays to its end values and completes.
    engine.play(
        Sequence().append(other.moveX(5, 1)).append(prop.moveX(7, 1)).onComplete([&] { completed = true; }));
    EXPECT_EQ(engine.killTarget(&prop, true), 1);
    EXPECT_EQ(other.x, 5);
    EXPECT_EQ(prop.x, 7);
    EXPECT_TRUE(completed);
}

TEST(Sequence, DroppedWhenAnyTargetDies) {
    TweenEngine engine;
    Prop prop, other;
    engine.play(Sequence().append(other.moveX(1, 1)).append(prop.moveX(1, 1)).loops(kEndless));
    engine.update(0.5f, 0.5f);
    prop.destroy();
    const int writes = other.writes;
    run(engine, 1);
    EXPECT_EQ(other.writes, writes);
    EXPECT_EQ(engine.runningCount(), 0u);
}

TEST(Sequence, RefusesWhatItCannotPlay) {
    Prop p;
    EXPECT_THROW(Sequence().append(p.moveX(1, 1).loops(kEndless)), std::invalid_argument);
    EXPECT_THROW(Sequence().loops(2, LoopKind::Incremental), std::invalid_argument);
    EXPECT_THROW(Sequence().insert(-1, p.moveX(1, 1)), std::invalid_argument);
}

TEST(Sequence, EmptyOrZeroLengthEndsAtOnce) {
    TweenEngine engine;
    Prop p;
    int completions = 0;
    auto h = engine.play(Sequence().append(p.moveX(3, 0)).onComplete([&] { ++completions; }));
    EXPECT_EQ(p.x, 3);
    engine.update(0.1f, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(engine.play(Sequence().loops(kEndless)).isActive());
}

// A step of any size, or one that is not a number at all, returns at once and leaves finite values.
TEST(Sequence, HugeOrNonFiniteStepsReturnAndLeaveFiniteValues) {
    const float steps[] = {1e10f, 3e38f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (LoopKind kind : {LoopKind::Restart, LoopKind::Yoyo, LoopKind::Incremental}) {
        for (float step : steps) {
            SCOPED_TRACE(::testing::Message() << "loop kind " << static_cast<int>(kind) << ", step " << step);
            TweenEngine engine;
            Prop seq, single;
            if (kind != LoopKind::Incremental) engine.play(threeSteps(seq).loops(kEndless, kind));
            engine.play(single.moveX(10, 1).ease(Ease::Linear).loops(kEndless, kind));
            engine.update(step, step);
            engine.update(kStep, kStep);
            EXPECT_TRUE(std::isfinite(seq.x) && std::isfinite(seq.y)) << seq.x << ", " << seq.y;
            EXPECT_TRUE(std::isfinite(single.x)) << single.x;
        }
    }
}

}  // namespace
}  // namespace gg::testing

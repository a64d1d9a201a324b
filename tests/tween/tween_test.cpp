// Single tweens: loops, easing, start and end values, clocks, completion, pause, restart, kill, rotation.
#include <gtest/gtest.h>

#include <vector>

#include "tests/tween/tween_test_support.h"

namespace gg::testing {
namespace {

// One row per loop kind and count. Finite rows are also run to their end and compared with final;
// endless rows stop after their samples.
struct LoopCase {
    const char* name;
    LoopKind kind;
    int loops;
    // For example, at 1.25 s yoyo is a quarter of the way back, 10 - 2.5 = 7.5, and incremental at
    // 2.75 s has two full loops behind it, 2 * 10 + 7.5 = 27.5.
    std::vector<std::pair<float, float>> samples;  // (seconds since play, x), x going 0 -> 10 over 1 s
    float final;
};

// Samples are reached by one update each, so several of them cross one or more loop ends in one step.
const LoopCase kLoopCases[] = {
    {"restart", LoopKind::Restart, 3, {{0.5f, 5}, {1.25f, 2.5f}, {2.75f, 7.5f}}, 10},
    {"yoyo", LoopKind::Yoyo, 3, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2.25f, 2.5f}}, 10},
    {"yoyo even ends at start", LoopKind::Yoyo, 2, {{0.25f, 2.5f}, {1.5f, 5}}, 0},
    {"incremental", LoopKind::Incremental, 3, {{0.5f, 5}, {1.5f, 15}, {2.75f, 27.5f}}, 30},
    {"restart endless", LoopKind::Restart, kEndless, {{0.5f, 5}, {7.25f, 2.5f}, {100.5f, 5}}, 5},
    {"yoyo endless", LoopKind::Yoyo, kEndless, {{0.5f, 5}, {7.25f, 7.5f}, {100.25f, 2.5f}}, 2.5f},
    {"incremental endless", LoopKind::Incremental, kEndless, {{0.5f, 5}, {7.25f, 72.5f}}, 72.5f},
};

TEST(TweenLoops, EachKindOverSeveralLoops) {
    for (const auto& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        TweenEngine engine;
        Prop prop;
        int completions = 0;
        auto h = engine.play(
            prop.moveX(10, 1).ease(Ease::Linear).loops(c.loops, c.kind).onComplete([&] { ++completions; }));
        float now = 0;
        for (auto [at, x] : c.samples) {
            // Samples hold absolute times while update takes a step, hence the difference from the
            // previous sample.
            engine.update(at - now, at - now);
            now = at;
            EXPECT_NEAR(prop.x, x, 1e-4) << "at " << at;
            EXPECT_EQ(completions, 0);
        }
        if (c.loops == kEndless) {
            EXPECT_TRUE(h.isActive());
            continue;
        }
        // A loop lasts one second, so the loop count is also the total length, and this step lands
        // exactly on the end.
        engine.update(c.loops - now, c.loops - now);
        EXPECT_NEAR(prop.x, c.final, 1e-4);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(h.isActive());
        // An extra second shows that an ended tween neither calls back again nor moves its value.
        run(engine, 1);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(prop.x, c.final, 1e-4);
    }
}

TEST(Tween, EasesByOutQuadUnlessToldOtherwise) {
    TweenEngine engine;
    Prop a, b;
    engine.play(a.moveX(1, 1));
    engine.play(b.moveX(1, 1).ease(Ease::OutBack));
    engine.update(0.25f, 0.25f);
    // OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, and at half 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(a.x, 0.4375f);
    engine.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a.x, 0.75f);
    EXPECT_GT(b.x, 1.05f);  // OutBack overshoots before it settles
    engine.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b.x, 1);
}

TEST(Tween, ReadsItsStartWhenPlayedAndKeepsItsEnd) {
    TweenEngine engine;
    Prop prop;
    prop.x = 100;
    // Building the description reads nothing; had it read here, the start would be 100 and the
    // midpoint 55 instead of 6.
    Tween t = prop.moveX(10, 1).ease(Ease::Linear);
    prop.x = 2;  // between making the description and playing it
    engine.play(std::move(t));
    EXPECT_EQ(prop.reads, 1);
    // Playing a tween with a positive duration reads the start but leaves the value alone until an
    // update.
    EXPECT_EQ(prop.writes, 0);
    engine.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(prop.x, 6);
    prop.x = 50;  // someone else writes mid-run: the tween goes on from its own start
    engine.update(0.25f, 0.25f);
    // Three quarters of the way from 2 to 10 is 2 + 8 * 0.75 = 8, whatever was written in between.
    EXPECT_FLOAT_EQ(prop.x, 8);
    EXPECT_EQ(prop.reads, 1);
}

TEST(Tween, VectorAndColourChannelsInterpolateEveryComponent) {
    TweenEngine engine;
    Prop prop;
    prop.position = {1, 2, 3};
    prop.colour = {1, 1, 1, 1};
    engine.play(prop.move({3, -2, 3}, 2).ease(Ease::Linear));
    engine.play(prop.fade({1, 0.5f, 0, 0}, 1).ease(Ease::Linear));
    // A quarter of the 2 s move and half of the 1 s fade. The expected values are exact binary
    // fractions, so plain equality holds.
    engine.update(0.5f, 0.5f);
    EXPECT_EQ(prop.position, vec3(1.5f, 1, 3));
    EXPECT_EQ(prop.colour, vec4(1, 0.75f, 0.5f, 0.5f));
}

TEST(Tween, ZeroOrNegativeDurationSetsTheEndAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        TweenEngine engine;
        Prop prop;
        int completions = 0;
        auto h = engine.play(prop.moveX(7, duration).onComplete([&] { ++completions; }));
        EXPECT_EQ(prop.x, 7);
        EXPECT_EQ(completions, 0);  // callbacks run inside updates only
        engine.update(0.1f, 0.1f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(h.isActive());
        run(engine, 1);
        EXPECT_EQ(completions, 1);
    }
    TweenEngine engine;
    Prop prop;
    bool called = false;
    // Endless loops of no length have no end to reach, so the value is set, the handle is ended at
    // once and the callback never runs.
    auto endless = engine.play(prop.moveX(7, 0).loops(kEndless).onComplete([&] { called = true; }));
    EXPECT_EQ(prop.x, 7);
    EXPECT_FALSE(endless.isActive());
    run(engine, 1);
    EXPECT_FALSE(called);
}

TEST(Tween, UnscaledAdvancesAtTimeScaleZeroAndScaledStands) {
    TweenEngine engine;
    Prop scaled, unscaled;
    engine.play(scaled.moveX(1, 1).ease(Ease::Linear));
    engine.play(unscaled.moveX(1, 1).ease(Ease::Linear).unscaled());
    // The first argument is the scaled step and the second the unscaled one: four updates give 0 s
    // and 0.5 s.
    for (int i = 0; i < 4; ++i) engine.update(0, 0.125f);
    EXPECT_EQ(scaled.x, 0);
    EXPECT_FLOAT_EQ(unscaled.x, 0.5f);
    engine.update(0.25f, 0.5f);  // each clock at its own rate
    EXPECT_FLOAT_EQ(scaled.x, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.x, 1);
}

TEST(Tween, CompletesInTheUpdateOfItsEndNeverWhenEndlessOrKilled) {
    TweenEngine engine;
    Prop prop;
    std::vector<float> completedAt;
    float now = 0;
    // Callbacks record the time at which their update starts, because now is advanced only after
    // update returns. The values -1 and -2 mark callbacks that must not run, and the added 100
    // marks the tween ended by kill(true).
    engine.play(prop.moveX(1, 0.5f).loops(2).onComplete([&] { completedAt.push_back(now); }));
    engine.play(
        prop.moveY(1, 0.25f).loops(kEndless, LoopKind::Yoyo).onComplete([&] { completedAt.push_back(-1); }));
    Prop killed, completed;
    auto k = engine.play(killed.moveX(1, 0.5f).onComplete([&] { completedAt.push_back(-2); }));
    auto c = engine.play(completed.moveX(1, 5).onComplete([&] { completedAt.push_back(now + 100); }));
    // Steps of 0.125 are exact in binary, so the equality tests on now below do hit.
    for (; now < 3; now += 0.125f) {
        if (now == 0.25f) k.kill();
        // Called outside an update, yet the callback runs straight away, which puts 100.5 ahead of
        // 0.875 in the list.
        if (now == 0.5f) c.kill(true);
        engine.update(0.125f, 0.125f);
    }
    // The two-loop tween ends with the update that starts at 0.875 s; the killed-with-complete one at once.
    EXPECT_EQ(completedAt, (std::vector<float>{100.5f, 0.875f}));
    EXPECT_EQ(completed.x, 1);
    EXPECT_LT(killed.x, 1);
}

TEST(Tween, CompletionMayStartAndKillTweensDuringTheUpdate) {
    TweenEngine engine;
    Prop hop, other;
    // Captured by reference, so the callback sees the handle given to victim after the first tween
    // is played.
    TweenHandle second, victim;
    // Played before the victim, so this tween completes first in the update and its callback can
    // still stop the victim's first write.
    engine.play(hop.moveX(10, 0.5f).ease(Ease::Linear).onComplete([&] {
        second = engine.play(hop.moveX(0, 0.5f).ease(Ease::Linear));
        victim.kill();
    }));
    victim = engine.play(other.moveX(10, 1).ease(Ease::Linear));
    engine.update(0.5f, 0.5f);
    EXPECT_EQ(hop.x, 10);   // the new tween read 10 and moves from the next update
    EXPECT_EQ(other.x, 0);  // killed before its turn in the same update
    EXPECT_TRUE(second.isActive());
    EXPECT_FALSE(victim.isActive());
    EXPECT_EQ(engine.runningCount(), 1u);
    engine.update(0.25f, 0.25f);
    // Half way from 10 to 0; had the new tween also moved in the update that started it, it would
    // be further along.
    EXPECT_FLOAT_EQ(hop.x, 5);
    EXPECT_EQ(other.x, 0);
}

TEST(Tween, PauseHoldsAndPlayResumes) {
    TweenEngine engine;
    Prop prop;
    auto h = engine.play(prop.moveX(1, 1).ease(Ease::Linear));
    engine.update(0.25f, 0.25f);
    h.pause();
    EXPECT_TRUE(h.isPaused());
    // The time spent paused is not caught up: after play() the tween goes on from 0.25.
    run(engine, 2);
    EXPECT_FLOAT_EQ(prop.x, 0.25f);
    EXPECT_TRUE(h.isActive());
    h.play();
    engine.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(prop.x, 0.5f);
}

TEST(Tween, RestartRewindsToTheStartValuesAndPlaysAgain) {
    TweenEngine engine;
    Prop prop;
    prop.x = 1;
    int completions = 0;
    // Runs from 1 to 3, and each incremental loop adds another 2: 1.5 s gives 1 + 2 + 1 = 4, and
    // both loops end at 5.
    auto h = engine.play(prop.moveX(3, 1).ease(Ease::Linear).loops(2, LoopKind::Incremental).onComplete([&] {
        ++completions;
    }));
    engine.update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(prop.x, 4);
    h.pause();
    h.restart();
    EXPECT_FLOAT_EQ(prop.x, 1);  // at once, not at the next update
    EXPECT_TRUE(h.isPlaying());
    EXPECT_EQ(h.completedLoops(), 0);
    engine.update(0.5f, 0.5f);
    // A quarter of the two-loop run from the original start, 1 + 2 * 0.5 = 2, so the loop offset
    // was cleared too.
    EXPECT_FLOAT_EQ(prop.x, 2);
    run(engine, 2);
    EXPECT_FLOAT_EQ(prop.x, 5);
    EXPECT_EQ(completions, 1);
    h.restart();  // an ended tween stays ended
    EXPECT_FLOAT_EQ(prop.x, 5);
    EXPECT_FALSE(h.isActive());
}

TEST(Tween, HandleIsSafeAfterTheEndAndDroppingItDoesNotStopTheTween) {
    Prop prop;
    // Declared outside the engine's scope so that the handle outlives the engine.
    TweenHandle kept;
    {
        TweenEngine engine;
        engine.play(prop.moveX(1, 0.5f).ease(Ease::Linear));  // handle dropped at once
        kept = engine.play(prop.moveY(1, 0.5f));
        run(engine, 0.25f);
        EXPECT_FLOAT_EQ(prop.x, 0.5f);
        run(engine, 1);
        EXPECT_EQ(prop.x, 1);
        EXPECT_FALSE(kept.isActive());
        // The tween has already ended, so these calls must do nothing, kill(true) included.
        kept.pause();
        kept.kill(true);
        // Long enough to be still running when the engine is destroyed, so the checks below depend
        // on the engine's end and not the tween's.
        kept = engine.play(prop.moveY(0, 10));
    }
    // The engine is gone: the handle reads as ended and every call does nothing.
    EXPECT_FALSE(kept.isActive());
    EXPECT_FALSE(kept.isPlaying());
    kept.restart();
    kept.kill();
    TweenHandle empty;
    EXPECT_FALSE(empty.isActive());
    empty.play();
}

TEST(Tween, RefusesBadSettings) {
    Prop prop;
    // Loop counts below zero are refused, apart from the endless marker.
    EXPECT_THROW(prop.moveX(1, 1).loops(-2), std::invalid_argument);
    // The exception comes while the description is being built, before any engine is involved.
    EXPECT_THROW(Tween::ofFloat(
                     {}, nullptr, [](float) {}, 1, 1),
                 std::invalid_argument);
}

TEST(TweenRotation, AdditiveGoesThroughTheWholeAngle) {
    TweenEngine engine;
    Prop prop;
    prop.rotation = fromEuler({30, 0, 0});  // tilted: the turn is about the world axis, in front of it
    engine.play(prop.spin({0, 360, 0}, 4).ease(Ease::Linear).loops(kEndless));
    const quat start = prop.rotation;
    // Six quarters pass the end of the first 360 degree loop, where the restart must not show. The
    // last is 540 degrees, the same orientation as the 180 checked after the loop.
    for (int quarter = 1; quarter <= 6; ++quarter) {
        engine.update(1, 1);
        SCOPED_TRACE(quarter);
        // The turn stands to the left of the start rotation, which makes it a turn about the world
        // axis and not the tilted local one.
        EXPECT_TRUE(sameRotation(prop.rotation, fromEuler({0, 90.0f * quarter, 0}) * start));
    }
    const vec3 up = prop.rotation * vec3(0, 1, 0);
    EXPECT_TRUE(sameRotation(prop.rotation, fromEuler({0, 180, 0}) * start));
    // Turning about world y leaves the height of the up vector alone, so it stays at the cosine of
    // the 30 degree tilt.
    EXPECT_NEAR(up.y, std::cos(glm::radians(30.0f)), 1e-5);  // spun about world y, tilt kept
}

TEST(TweenRotation, IncrementalAdditiveKeepsTurning) {
    TweenEngine engine;
    Prop prop;
    engine.play(prop.spin({0, 0, 100}, 1).ease(Ease::Linear).loops(3, LoopKind::Incremental));
    // Two full loops and half of the third: 100 + 100 + 50 = 250 degrees.
    engine.update(2.5f, 2.5f);
    EXPECT_TRUE(sameRotation(prop.rotation, fromEuler({0, 0, 250})));
}

TEST(TweenRotation, ToAnglesTakesTheShortestWay) {
    TweenEngine engine;
    Prop prop;
    // From 350 to 10 is 20 degrees by the short way, so the midpoint is no rotation at all.
    prop.rotation = fromEuler({0, 0, 350});
    engine.play(prop.turnTo({0, 0, 10}, 1).ease(Ease::Linear));
    engine.update(0.5f, 0.5f);
    EXPECT_TRUE(sameRotation(prop.rotation, quat(1, 0, 0, 0)));  // through 0, not through 180
    engine.update(0.5f, 0.5f);
    EXPECT_TRUE(sameRotation(prop.rotation, fromEuler({0, 0, 10})));

    Prop overshoot;
    // An overshooting curve must carry the rotation past its end: OutBack at half is about 1.0877,
    // so roughly 97.9 degrees on the way to 90.
    engine.play(overshoot.turnTo({0, 90, 0}, 1).ease(Ease::OutBack));
    engine.update(0.5f, 0.5f);
    EXPECT_TRUE(sameRotation(overshoot.rotation, fromEuler({0, 90 * applyEase(Ease::OutBack, 0.5f), 0})));
}

}  // namespace
}  // namespace gg::testing

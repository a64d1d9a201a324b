// The engine: order of writes, dead targets, kill by target, the running count.
#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/tween/tween_test_support.h"

namespace gg::testing {
namespace {

// Both tweens start from 0, as no update runs between the two plays. Half way the older writes 5
// and the newer then overwrites it with -5.
TEST(TweenEngine, NewestTweenOnAValueWritesLast) {
    TweenEngine engine;
    Prop prop;
    engine.play(prop.moveX(10, 1).ease(Ease::Linear));
    engine.play(prop.moveX(-10, 1).ease(Ease::Linear));
    engine.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(prop.x, -5);
    // A tween started from a completion joins at the back: it writes after both of these.
    engine.play(prop.moveY(1, 0.25f).onComplete([&] { engine.play(prop.moveX(100, 0).loops(2)); }));
    Prop late;
    engine.play(late.moveX(1, 1));
    engine.update(0.25f, 0.25f);
    // At 0.75 s the older tweens write x first, then the moveY completion starts the zero-length
    // tween, whose 100 is what remains.
    EXPECT_EQ(prop.x, 100);
    engine.update(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(prop.x, -8.75f);  // the zero-length one is done; the older two go on, newest last
}

TEST(TweenEngine, DeadTargetsAreDroppedSilently) {
    LogCapture log;
    TweenEngine engine;
    Prop gone, kept;
    bool completed = false;
    engine.play(gone.moveX(1, 1).onComplete([&] { completed = true; }));
    engine.play(kept.moveX(1, 2));
    engine.update(0.5f, 0.5f);
    // A zero-length tween writes its end value during play but leaves its callback to the next
    // update. The target dies before that, so the callback must be dropped too.
    engine.play(gone.moveY(1, 0).onComplete([&] { completed = true; }));  // its completion is pending
    // Taken after the immediate write above, so any later difference would be a write to a dead
    // target.
    const int writes = gone.writes;
    gone.destroy();
    run(engine, 2);
    EXPECT_EQ(gone.writes, writes);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.runningCount(), 0u);
    EXPECT_EQ(kept.x, 1);

    // A target already dead when played is never read.
    auto h = engine.play(gone.moveX(5, 1));
    EXPECT_FALSE(h.isActive());
    // One read for each of the two tweens played while the target was alive; the third play adds
    // none.
    EXPECT_EQ(gone.reads, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST(TweenEngine, AliveTestAndBareKeysWorkAsTargets) {
    TweenEngine engine;
    float value = 0;
    bool alive = true;
    int key = 0;
    engine.play(Tween::ofFloat(
        TweenTarget(&key, [&] { return alive; }), [&] { return value; }, [&](float v) { value = v; }, 1, 1));
    // Shares the key but has no alive test, so it outlives the first tween and is left for
    // killTarget to find.
    engine.play(Tween::ofFloat(
        TweenTarget(&key), [&] { return value; }, [&](float) {}, 1, 1));
    engine.update(0.1f, 0.1f);
    EXPECT_EQ(engine.runningCount(), 2u);
    alive = false;
    engine.update(0.1f, 0.1f);
    EXPECT_EQ(engine.runningCount(), 1u);
    EXPECT_EQ(engine.killTarget(&key), 1);
    EXPECT_EQ(engine.runningCount(), 0u);
}

TEST(TweenEngine, KillTargetEndsThatTargetsTweensOnly) {
    TweenEngine engine;
    Prop a, b;
    int completions = 0;
    engine.play(a.moveX(1, 1).onComplete([&] { ++completions; }));
    engine.play(a.spin({0, 360, 0}, 3).loops(kEndless));
    engine.play(b.moveX(1, 1));
    engine.update(0.25f, 0.25f);
    const float ax = a.x;
    // Counts the move and the endless spin. A repeated kill finds nothing, and a null key matches
    // no tween.
    EXPECT_EQ(engine.killTarget(&a), 2);
    EXPECT_EQ(engine.killTarget(&a), 0);
    EXPECT_EQ(engine.killTarget(nullptr), 0);
    run(engine, 2);
    EXPECT_EQ(a.x, ax);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(b.x, 1);

    // With complete: end values first, then the callbacks of finite tweens.
    engine.play(a.moveX(5, 1).onComplete([&] { ++completions; }));
    engine.play(a.moveY(5, 1).loops(kEndless, LoopKind::Yoyo).onComplete([&] { ++completions; }));
    // Both tweens are counted and both jump to 5, but only the finite one runs its callback, so
    // completions ends at 1.
    EXPECT_EQ(engine.killTarget(&a, true), 2);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(completions, 1);
}

TEST(TweenEngine, KillTargetInsideAnUpdateReachesTweensStartedInIt) {
    TweenEngine engine;
    Prop a, trigger;
    // The trigger was played first, so its callback runs before the turn of the older tween on a.
    // The kill must catch that one as well as the tween started a line earlier, before either has
    // written.
    engine.play(trigger.moveX(1, 0.25f).onComplete([&] {
        engine.play(a.moveX(1, 1));
        engine.killTarget(&a);
    }));
    engine.play(a.moveY(1, 1));
    engine.update(0.25f, 0.25f);
    EXPECT_EQ(engine.runningCount(), 0u);
    run(engine, 1);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
}

TEST(TweenEngine, KillAllEndsEverything) {
    TweenEngine engine;
    Prop a;
    bool completed = false;
    engine.play(a.moveX(1, 1).onComplete([&] { completed = true; }));
    engine.play(Sequence().append(a.moveY(1, 1)).loops(kEndless));
    // No update has run yet, so x is still 0 below; killing without completing neither jumps to
    // the end nor calls back.
    engine.killAll();
    EXPECT_EQ(engine.runningCount(), 0u);
    run(engine, 2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(a.x, 0);
}

}  // namespace
}  // namespace gg::testing

#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "render_test_support.h"

namespace {

using gg::ParticleSystem;

// Steps of 1/8 s are exact in binary, so counts land on whole numbers.
constexpr double kStep = 0.125;

struct ParticleTest : ::testing::Test, gg::testing::RenderWorld {
    ParticleSystem& make(const std::string& name, bool shown = true) {
        auto& o = world.createObject(name);
        o.setActive(false);
        auto& ps = o.addComponent<ParticleSystem>();
        ps.rate = 8;
        ps.lifetime = {1, 1};
        if (shown) o.setActive(true);
        return ps;
    }
    void run(int steps) { step(steps, kStep); }
};

TEST_F(ParticleTest, CountsOverTimeThenStopLetsParticlesFinish) {
    ParticleSystem& ps = make("Gas");
    EXPECT_TRUE(ps.isPlaying());  // played on show
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) {
        run(1);
        counts.push_back(ps.liveCount());
    }
    // One per step; each lives 8 steps.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));

    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    run(4);
    EXPECT_EQ(ps.liveCount(), 4);
    run(4);
    EXPECT_EQ(ps.liveCount(), 0);

    ps.play();
    run(3);
    EXPECT_EQ(ps.liveCount(), 3);
    ps.stop(true);
    EXPECT_EQ(ps.liveCount(), 0);
}

TEST_F(ParticleTest, ScaledTimeFreezesAndHiddenSystemsDoNotRun) {
    ParticleSystem& ps = make("Gas");
    run(4);
    world.time().timeScale = 0;
    run(10);
    EXPECT_EQ(ps.liveCount(), 4);
    world.time().timeScale = 1;

    ps.object().setActive(false);  // hiding ends the effect
    EXPECT_EQ(ps.liveCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    run(4);
    EXPECT_EQ(ps.liveCount(), 0);
    ps.object().setActive(true);  // shown again: plays by itself from the start
    EXPECT_TRUE(ps.isPlaying());
    run(2);
    EXPECT_EQ(ps.liveCount(), 2);

    ParticleSystem& manual = make("Manual", false);
    manual.playOnShow = false;
    manual.object().setActive(true);
    run(3);
    EXPECT_FALSE(manual.isPlaying());
    EXPECT_EQ(manual.liveCount(), 0);
}

TEST_F(ParticleTest, NonLoopingBurstsEndThePlay) {
    ParticleSystem& fw = make("Firework", false);
    fw.looping = false;
    fw.duration = 1;
    fw.rate = 0;
    fw.bursts = {{0, 30}, {0.5f, 20}, {1.0f, 5}};
    fw.lifetime = {1.5f, 1.5f};
    fw.object().setActive(true);
    run(1);
    EXPECT_EQ(fw.liveCount(), 30);
    run(4);
    EXPECT_EQ(fw.liveCount(), 50);
    run(3);  // the cycle ends at 1 s: the last burst comes with it
    EXPECT_EQ(fw.liveCount(), 55);
    EXPECT_FALSE(fw.isEmitting());
    EXPECT_TRUE(fw.isPlaying());  // until the last particle has died
    run(8);
    EXPECT_EQ(fw.liveCount(), 25);
    run(6);
    EXPECT_EQ(fw.liveCount(), 0);
    EXPECT_FALSE(fw.isPlaying());

    // A looping system fires its bursts once per cycle.
    ParticleSystem& loop = make("Loop", false);
    loop.duration = 0.5f;
    loop.rate = 0;
    loop.bursts = {{0, 3}};
    loop.lifetime = {10, 10};
    loop.object().setActive(true);
    run(8);  // two cycles in 1 s
    EXPECT_EQ(loop.liveCount(), 6);
}

TEST_F(ParticleTest, SeededRunsRepeatAndMotionFollowsTheSettings) {
    auto configure = [](ParticleSystem& ps, int seed) {
        ps.seed = seed;
        ps.speed = {2, 4};
        ps.spreadAngle = 30;
        ps.size = {0.5f, 1};
        ps.sizeOverLife = {1, 0};
        ps.startColours = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        ps.colourOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
        ps.gravity = 1;
        ps.space = gg::ParticleSpace::World;
    };
    ParticleSystem& a = make("A", false);
    ParticleSystem& b = make("B", false);
    ParticleSystem& c = make("C", false);
    configure(a, 7);
    configure(b, 7);
    configure(c, 8);
    for (auto* ps : {&a, &b, &c}) {
        ps->object().setPosition({0, 10, 0});
        ps->object().setActive(true);
    }
    run(1);
    const gg::Particle firstBorn = a.particles()[0];
    run(4);
    ASSERT_EQ(a.liveCount(), 5);
    const gg::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    bool differs = false;
    for (int i = 0; i < 5; ++i) {
        const gg::Particle &pa = a.particles()[i], &pb = b.particles()[i], &pc = c.particles()[i];
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_EQ(pa.colour, pb.colour);
        differs = differs || pa.position != pc.position;
        // Size and alpha shrink over life; the colour is one of the start colours.
        EXPECT_NEAR(pa.size, pa.startSize * (1 - pa.age / pa.lifetime), 1e-5f);
        EXPECT_NEAR(pa.colour.a, 1 - pa.age / pa.lifetime, 1e-5f);
        EXPECT_TRUE(pa.startColour == red || pa.startColour == blue);
    }
    EXPECT_TRUE(differs);

    // A new particle leaves within the cone round +z at its start speed, from the emitter.
    const gg::Particle& fresh = a.particles()[4];
    EXPECT_EQ(fresh.age, 0.0f);
    EXPECT_EQ(fresh.position, gg::vec3(0, 10, 0));
    const float speed = glm::length(fresh.velocity);
    EXPECT_GE(speed, 2.0f);
    EXPECT_LE(speed, 4.0f);
    EXPECT_GE(fresh.velocity.z / speed, std::cos(glm::radians(30.0f)) - 1e-5f);
    // Half a second of gravity outweighs the most the cone can lift (4 sin 30 = 2).
    const gg::Particle& oldest = a.particles()[0];
    EXPECT_FLOAT_EQ(oldest.age, 0.5f);
    EXPECT_LT(oldest.velocity.y, 2.0f - 9.81f * 0.5f + 1e-3f);

    // Played again from a stopped state, a system repeats its own sequence.
    a.stop(true);
    a.play();
    run(1);
    ASSERT_EQ(a.liveCount(), 1);
    EXPECT_EQ(a.particles()[0].velocity, firstBorn.velocity);
    EXPECT_EQ(a.particles()[0].startSize, firstBorn.startSize);
}

}  // namespace

// Particle systems: an emitter on a scene object that spawns particles at a rate and in bursts, moves
// them on scaled game time (speed, spread, gravity, drag) and ages them (size and colour over life)
// until their lifetime ends. Enough for fireworks, green gas and mud splashes. The render scene steps
// every shown system once per frame; the renderer draws the particles as billboards.
// Runs are deterministic: each play from a stopped state restarts the system's own random sequence
// from its seed.
#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/render/particle.h"

namespace gg {

// A number drawn evenly between min and max for each particle; a template gives 0.5 or [0.2, 0.8].
struct FloatRange {
    float min = 0;
    float max = 0;
};

// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

enum class ParticleSpace { Local, World };

class ParticleSystem : public Behaviour {
public:
    // Template fields.
    bool playOnShow = true;  // plays by itself whenever its object becomes shown
    bool looping = true;
    float duration = 5;  // seconds of one cycle; a non-looping system stops emitting after one
    float rate = 10;     // particles per second
    std::vector<ParticleBurst> bursts;
    int particleLimit = 1000;
    FloatRange lifetime{1, 1};
    FloatRange speed{5, 5};
    FloatRange size{0.2f, 0.2f};
    float spreadAngle =
        25;  // degrees between the object's forward (+z) and the furthest start direction; 180: all round
    float emitRadius = 0;             // particles start anywhere within this distance of the object
    float gravity = 0;                // times 9.81 m/s^2 downwards (world -y)
    float drag = 0;                   // share of the speed lost per second
    std::vector<Color> startColours;  // each particle takes one at random; none: white
    std::vector<Color>
        colourOverLife;               // keys spread evenly over the lifetime, multiplied in; none: no change
    std::vector<float> sizeOverLife;  // keys spread evenly over the lifetime, multiplied in; none: no change
    ParticleSpace space = ParticleSpace::Local;
    int seed = 1;

    // Starts emitting; does nothing while already playing. From a stopped state the cycle starts
    // over and the random sequence restarts from the seed; live particles stay.
    void play();
    // Ends emission; live particles finish their lives. With clearParticles they go at once.
    void stop(bool clearParticles = false);
    void clear();
    // Emits `count` particles now (playing or not).
    void emit(int count);

    // From play() until stop(); a non-looping system also stops once its cycle is over and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int liveCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return static_cast<float>(cycleTime_); }

    // Moves the simulation on by `seconds`: live particles age and move, dead ones go, then this step's
    // emission is spawned (new particles start at age 0). The render scene calls it every frame with
    // the scaled step; tools may call it directly.
    void advance(float seconds);

    void created() override;
    void switchedOn() override;
    void switchedOff() override;

private:
    void spawn(int count);
    float draw();  // 0..1 from the system's own generator
    float draw(const FloatRange& r);

    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    double cycleTime_ = 0;
    double emissionDebt_ = 0;  // particles owed by the rate, carried between steps
    bool playing_ = false;
    bool emitting_ = false;
};

template <>
struct FieldCodec<FloatRange> {
    static void read(const nlohmann::json& j, FloatRange& out, LoadContext& ctx);  // 0.5 or [min, max]
};

template <>
struct FieldCodec<ParticleBurst> {
    static void read(const nlohmann::json& j, ParticleBurst& out,
                     LoadContext& ctx);  // {"time": s, "count": n}
};

}  // namespace gg

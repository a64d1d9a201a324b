/*
 * Simulates particles in two halves. advance first ages, removes and moves the live particles,
 * then works out how many the bursts and the rate owe for the step and hands that number to spawn,
 * which also serves emit. The random values of a particle come from draw, on the generator that
 * play reseeds, so the order and number of draws is part of the result. playing_ and emitting_ are
 * separate because a one-shot system goes on playing after its emission ends, until its last
 * particle has died.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace gg {

GG_ENUM(ParticleSpace, {"Local", 0}, {"World", 1});

// Registers the settings and the four control methods; running state such as particles_,
// cycleTime_ and emissionDebt_ is left out.
GG_REGISTER(ParticleSystem, Behaviour, "ParticleSystem") {
    t.field("playOnShow", &ParticleSystem::playOnShow)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("rate", &ParticleSystem::rate)
        .field("bursts", &ParticleSystem::bursts)
        .field("particleLimit", &ParticleSystem::particleLimit)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("size", &ParticleSystem::size)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("emitRadius", &ParticleSystem::emitRadius)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("startColours", &ParticleSystem::startColours)
        .field("colourOverLife", &ParticleSystem::colourOverLife)
        .field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .field("space", &ParticleSystem::space)
        .field("seed", &ParticleSystem::seed)
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stop)
        .method("clear", &ParticleSystem::clear)
        .method("emit", &ParticleSystem::emit);
}

// A single number sets both ends. A pair may come in either order: [0.8, 0.2] is stored as min
// 0.2, max 0.8.
void FieldCodec<FloatRange>::read(const nlohmann::json& j, FloatRange& out, LoadContext& ctx) {
    if (j.is_number()) {
        out.min = out.max = j.get<float>();
        return;
    }
    float v[2];
    readFloats(j, v, 2, ctx);
    out = {std::min(v[0], v[1]), std::max(v[0], v[1])};
}

void FieldCodec<ParticleBurst>::read(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"time\": seconds, \"count\": particles}");
    // A key that is left out keeps the value `out` already has.
    if (j.contains("time")) {
        ctx.pushField("time");
        FieldCodec<float>::read(j["time"], out.time, ctx);
        ctx.popField();
    }
    if (j.contains("count")) {
        ctx.pushField("count");
        FieldCodec<int>::read(j["count"], out.count, ctx);
        ctx.popField();
    }
}

namespace {

constexpr float kGravity = 9.81f;

// Evenly spaced keys over 0..1, linearly blended.
template <class T, class Mix>
T sampleKeys(const std::vector<T>& keys, float t, Mix mix) {
    // Keys must not be empty, which the callers check. A single key returns here because size() -
    // 2 below would wrap round.
    if (keys.size() == 1) return keys.front();
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // Capping at the second-last key keeps keys[i + 1] in range at t = 1. With 3 keys, t = 0.75
    // gives x = 1.5 and blends keys 1 and 2 by half; t = 1 gives x = 2, i = 1 and a blend of 1,
    // the last key.
    const auto i = std::min(static_cast<size_t>(x), keys.size() - 2);
    return mix(keys[i], keys[i + 1], x - static_cast<float>(i));
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleSystem::created() {
    RenderScene::of(world()).particleSystems().add(*this);
}

void ParticleSystem::switchedOn() {
    if (!playOnShow) return;
    clear();
    // Without this, play would return early if the system was already started, and neither the
    // cycle nor the random sequence would restart.
    playing_ = false;
    play();
}

// A hidden effect is gone; shown again, it starts over (with play on show) or stays stopped.
void ParticleSystem::switchedOff() {
    stop(true);
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emissionDebt_ = 0;
    random_.seed(static_cast<std::mt19937::result_type>(seed));
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

// Leaves playing_ and the cycle alone, but uses the shared generator, so a call during a run
// changes the random values of later particles.
void ParticleSystem::emit(int count) {
    spawn(count);
}

float ParticleSystem::draw() {
    // The generator's sequence is fixed by the standard but the library's distributions are not, so the
    // mapping to 0..1 is done here to keep runs identical with any standard library.
    return static_cast<float>(random_() / 4294967296.0);
}

float ParticleSystem::draw(const FloatRange& r) {
    return r.min + (r.max - r.min) * draw();
}

void ParticleSystem::spawn(int count) {
    // Requests beyond the limit are dropped, not queued. A negative count, or a limit lowered
    // below the live count, ends at the next line.
    count = std::min(count, particleLimit - liveCount());
    if (count <= 0) return;
    const bool world = space == ParticleSpace::World;
    const SceneObject& o = object();
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        Particle p;
        // A direction evenly spread over the cap of the cone around +z.
        const float cosTheta = 1.0f - draw() * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = 2.0f * std::numbers::pi_v<float> * draw();
        const vec3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        vec3 offset(0.0f);
        if (emitRadius > 0.0f) {
            // A point evenly spread within the ball: a direction and a cube-rooted distance.
            const float z = 2.0f * draw() - 1.0f;
            const float a = 2.0f * std::numbers::pi_v<float> * draw();
            const float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
            offset = emitRadius * std::cbrt(draw()) * vec3(rxy * std::cos(a), rxy * std::sin(a), z);
        }
        const vec3 velocity = dir * draw(speed);
        // World particles are fixed in the world at spawn and stay behind when the object moves;
        // local ones keep the object's space. The velocity is rotated only, as it is a direction
        // and not a point.
        p.position = world ? o.transformPoint(offset) : offset;
        p.velocity = world ? o.rotation() * velocity : velocity;
        // Keeps the divisor of age / lifetime above 0 even if the range reaches 0 or below.
        p.lifetime = std::max(draw(lifetime), 1e-4f);
        p.startSize = draw(size);
        p.startColour =
            startColours.empty()
                ? Color::white()
                : startColours[std::min(static_cast<size_t>(draw() * static_cast<float>(startColours.size())),
                                        startColours.size() - 1)];
        // At age 0 the curves are at their first key, so no sampling is needed.
        p.size = p.startSize * (sizeOverLife.empty() ? 1.0f : sizeOverLife.front());
        p.colour = colourOverLife.empty() ? p.startColour : multiply(p.startColour, colourOverLife.front());
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(float seconds) {
    const float dt = std::max(seconds, 0.0f);
    if (!particles_.empty()) {
        std::erase_if(particles_, [dt](Particle& p) {
            p.age += dt;
            return p.age >= p.lifetime;
        });
        vec3 fall(0, -kGravity * gravity, 0);
        // Gravity points down in the world, so for local particles it is turned into the object's
        // space; otherwise it would tilt with the object.
        if (space == ParticleSpace::Local) fall = glm::inverse(object().rotation()) * fall;
        // Stops at 0 so that strong drag over a long step halts a particle instead of reversing
        // it: drag 2 over 0.6 s would give -0.2.
        const float keep = std::max(0.0f, 1.0f - drag * dt);
        for (Particle& p : particles_) {
            // The new velocity is used for the move on the next line, so gravity and drag already
            // act within this step.
            p.velocity = (p.velocity + fall * dt) * keep;
            p.position += p.velocity * dt;
            const float t = p.age / p.lifetime;
            p.size =
                p.startSize *
                (sizeOverLife.empty() ? 1.0f : sampleKeys(sizeOverLife, t, [](float a, float b, float f) {
                    return a + (b - a) * f;
                }));
            p.colour =
                colourOverLife.empty()
                    ? p.startColour
                    : multiply(p.startColour,
                               sampleKeys(colourOverLife, t, [](const Color& a, const Color& b, float f) {
                                   return Color::fromVec4(glm::mix(a.toVec4(), b.toVec4(), f));
                               }));
        }
    }
    if (emitting_) {
        // The lower bound also guarantees that the loop taking off whole cycles ends; a length of
        // 0 would never reduce `end`.
        const double length = std::max(duration, 1e-3f);
        const double start = cycleTime_;
        double end = start + dt;
        int due = 0;
        // Intervals include their start but not their end, so a burst on the border of two steps
        // fires once. includeEnd is set for the final step of a one-shot system, so a burst at
        // exactly its duration still fires.
        auto burstsIn = [&](double from, double to, bool includeEnd) {
            for (const ParticleBurst& b : bursts)
                if (b.time >= from && (b.time < to || (includeEnd && b.time <= to))) due += b.count;
        };
        double emittingFor = dt;
        if (end >= length) {
            burstsIn(start, length, !looping);
            if (looping) {
                // Whole cycles can pass in one long step; bursts fire once per cycle begun.
                while (end >= length) {
                    end -= length;
                    if (end >= length) burstsIn(0, length, false);
                }
                burstsIn(0, end, false);
            } else {
                // The rate counts only up to the end of the cycle, not for the rest of the step.
                emittingFor = length - start;
                emitting_ = false;
            }
        } else {
            burstsIn(start, end, false);
        }
        cycleTime_ = looping || emitting_ ? end : length;
        // The small slack keeps rates such as 8 per second at steps of 1/8 s from losing a particle to
        // rounding.
        emissionDebt_ += rate * emittingFor;
        const int fromRate = static_cast<int>(std::floor(emissionDebt_ + 1e-6));
        // The fraction carries over: rate 10 at steps of 0.25 s owes 2.5, spawns 2 and keeps 0.5,
        // then spawns 3. The slack can round up past the debt, hence the floor at 0. Particles
        // refused by the limit are not owed again.
        emissionDebt_ = std::max(0.0, emissionDebt_ - fromRate);
        spawn(due + fromRate);
    }
    // Checked after spawning, so particles from a last burst keep the system playing until they
    // die.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace gg

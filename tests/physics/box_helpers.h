// Small builders for the physics tests: boxes, rotations and a deterministic random source.
#pragma once
#include <cstdint>
#include <random>

#include "platform/physics/oriented_box.h"

namespace gg::test {

inline glm::quat turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

inline OrientedBox box(glm::vec3 center, glm::vec3 halfExtents,
                       glm::quat rotation = glm::identity<glm::quat>()) {
    return {center, halfExtents, rotation};
}

// Same numbers on every platform: only the engine's raw output is used, never a distribution.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    float uniform(float lo, float hi) { return lo + (hi - lo) * float(engine_() >> 8) / float(1u << 24); }
    bool chance(float p) { return uniform(0, 1) < p; }
    glm::vec3 inCube(float half) {
        return {uniform(-half, half), uniform(-half, half), uniform(-half, half)};
    }
    glm::quat rotation() {
        return turn(uniform(0, 360), glm::vec3(uniform(-1, 1), uniform(-1, 1), uniform(0.1f, 1)));
    }

private:
    std::mt19937 engine_;
};

}  // namespace gg::test

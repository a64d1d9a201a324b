// Random numbers and identifiers. One seedable generator per process for the game, so a headless run
// with a fixed seed repeats exactly; identifiers come from a separate, unseeded one.
#pragma once
#include <cstdint>
#include <string>

namespace gg {

class Random {
public:
    static void seed(uint64_t s);
    // A real draw between a and b, both included.
    static float range(float a, float b);
    // A whole-number draw from a included to b excluded; when a > b, from b excluded to a included
    // (3 to -3 gives -2 ... 3). Equal bounds give a.
    static int range(int a, int b);
    static float value();  // 0..1, both included
};

// A new GUID: 32 lower-case hex digits grouped 8-4-4-4-12 with "-" (36 characters), version 4. Drawn
// from a generator of its own, seeded from the system: never repeated by Random::seed, and never
// drawing from the game's numbers.
std::string newGuid();

}  // namespace gg

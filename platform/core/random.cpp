#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace gg {

namespace {
std::mt19937_64& engine() {
    // The fixed starting seed makes a run repeatable even if seed is not called.
    static std::mt19937_64 e(0x9E3779B97F4A7C15ull);
    return e;
}
}  // namespace

void Random::seed(uint64_t s) { engine().seed(s); }

float Random::value() { return range(0.0f, 1.0f); }

float Random::range(float a, float b) {
    // uniform_real_distribution excludes its upper bound; widen it by one step so b can come out.
    if (a == b) return a;
    const float lo = std::min(a, b), hi = std::max(a, b);
    float v = std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(engine());
    // Brings a draw that landed on the widened bound back to hi.
    return v > hi ? hi : v;
}

int Random::range(int a, int b) {
    // Equal bounds return early without using up a draw, and would otherwise give the distribution
    // below an inverted range.
    if (a == b) return a;
    if (a < b) return std::uniform_int_distribution<int>(a, b - 1)(engine());
    return std::uniform_int_distribution<int>(b + 1, a)(engine());
}

// GUIDs name files that outlive the run: a generator of their own, seeded from the system's entropy,
// so no seed repeats them across launches and drawing one leaves the game's numbers as they were.
namespace {
std::mt19937_64& guidEngine() {
    static std::mt19937_64 e = [] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seq);
    }();
    return e;
}
}  // namespace

std::string newGuid() {
    static const char* hex = "0123456789abcdef";
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int n = nibble(guidEngine());
        if (i == 12) n = 4;                  // version 4
        if (i == 16) n = 8 | (n & 3);        // variant 10xx
        out += hex[n];
    }
    return out;
}

}  // namespace gg

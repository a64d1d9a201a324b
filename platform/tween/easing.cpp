/*
 * Maps progress to eased progress with a closed formula per curve, and translates between curves
 * and their names. applyEase settles the ends and NaN first, so curve may assume 0 < t < 1. The
 * name table is indexed by the enum's value: easeName reads it by index, and parseEase searches it
 * and casts the index back. easeFromName adds an exception for unknown names.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace gg {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // the standard overshoot, about 10 %
// Each half of the in-out curve is scaled by 1/2, which would halve the overshoot; the larger
// factor, about 2.595, brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each shifted to its own low point. As n = d * d, the first
// reaches 1 exactly at t = 1/d, where the next begins. For t = 0.5 the second applies: 7.5625 *
// 0.04545² + 0.75 = 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inOutPower(float t, float power) {
    // Both halves meet at 0.5, since 2^(p-1) * 0.5^p = 1/2, and the second mirrors the first. With
    // power 3, t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
    return t < 0.5f ? std::pow(2, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

// Curves for 0 < t < 1; applyEase pins the ends.
float curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // The Out curves mirror their In curves: out(t) = 1 - in(1 - t).
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return inOutPower(t, 5);
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, as t nears 0, so the exact 0 at the start comes from
            // applyEase.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Negative until t = 1.70158 / 2.70158, about 0.63; at t = 0.5 it is about -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float c = kBackInOut;
            const float u = 2 * t;
            return t < 0.5f ? u * u * ((c + 1) * u - c) / 2
                            : ((u - 2) * (u - 2) * ((c + 1) * (u - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            // The phase offset makes the sine -1 at t = 1, so the curve arrives at 1; one swing
            // takes 0.3 of the progress.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // Shared by both halves. At t = 0.5 the sine is -1, so each half gives 0.5 and they
            // join without a jump.
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                            : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height; t = 0.25 gives (1 -
            // 0.7656) / 2, about 0.117.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

// The order must follow the enum, because positions are cast to and from Ease. A name left out
// would shift those after it and leave an empty entry at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

float applyEase(Ease ease, float t) {
    // Written as a negation because comparisons with NaN are false; t <= 0 would let NaN through
    // to the formulas.
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    return curve(ease, t);
}

std::string_view easeName(Ease ease) {
    // A negative value becomes a huge index, so the one upper bound covers both sides.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<Ease> parseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (sameIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

Ease easeFromName(std::string_view name, std::string_view where) {
    if (auto e = parseEase(name)) return *e;
    throw EaseNameError(std::string(where) + ": unknown easing \"" + std::string(name) + "\"");
}

}  // namespace gg

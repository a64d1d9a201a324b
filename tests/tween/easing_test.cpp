/*
 * Checks the easing curves against independently worked values, and the lookup of curves by name.
 * One table-driven test samples each curve at three inner points and adds the checks that all
 * curves share: exact ends and clamping outside 0..1. The name tests go from enum to text and
 * back, then try near misses and the error raised for an unknown name.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <set>

namespace gg {
namespace {

// Expected results at t = 0.25, 0.5 and 0.75. For example, InQuad at 0.25 is 0.25 * 0.25 = 0.0625,
// and OutQuad there is 1 - 0.75 * 0.75 = 0.4375.
struct EaseCase {
    Ease ease;
    float at25, at50, at75;
};

// Closed forms of the standard curves, worked out apart from the engine.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25, 0.5, 0.75},
    {Ease::InSine, 0.07612047, 0.2928932, 0.6173166},
    {Ease::OutSine, 0.3826834, 0.7071068, 0.9238795},
    {Ease::InOutSine, 0.1464466, 0.5, 0.8535534},
    {Ease::InQuad, 0.0625, 0.25, 0.5625},
    {Ease::OutQuad, 0.4375, 0.75, 0.9375},
    {Ease::InOutQuad, 0.125, 0.5, 0.875},
    {Ease::InCubic, 0.015625, 0.125, 0.421875},
    {Ease::OutCubic, 0.578125, 0.875, 0.984375},
    {Ease::InOutCubic, 0.0625, 0.5, 0.9375},
    {Ease::InQuart, 0.00390625, 0.0625, 0.3164062},
    {Ease::OutQuart, 0.6835938, 0.9375, 0.9960938},
    {Ease::InOutQuart, 0.03125, 0.5, 0.96875},
    {Ease::InQuint, 0.0009765625, 0.03125, 0.2373047},
    {Ease::OutQuint, 0.7626953, 0.96875, 0.9990234},
    {Ease::InOutQuint, 0.015625, 0.5, 0.984375},
    {Ease::InExpo, 0.005524272, 0.03125, 0.1767767},
    {Ease::OutExpo, 0.8232233, 0.96875, 0.9944757},
    {Ease::InOutExpo, 0.015625, 0.5, 0.984375},
    {Ease::InCirc, 0.03175416, 0.1339746, 0.3385622},
    {Ease::OutCirc, 0.6614378, 0.8660254, 0.9682458},
    {Ease::InOutCirc, 0.0669873, 0.5, 0.9330127},
    {Ease::InBack, -0.06413656, -0.0876975, 0.1825903},
    {Ease::OutBack, 0.8174097, 1.087697, 1.064137},
    {Ease::InOutBack, -0.09968184, 0.5, 1.099682},
    {Ease::InElastic, -0.005524272, -0.015625, 0.08838835},
    {Ease::OutElastic, 0.9116117, 1.015625, 1.005524},
    {Ease::InOutElastic, 0.01196944, 0.5, 0.9880306},
    {Ease::InBounce, 0.02734375, 0.234375, 0.5273438},
    {Ease::OutBounce, 0.4726562, 0.765625, 0.9726562},
    {Ease::InOutBounce, 0.1171875, 0.5, 0.8828125},
};

TEST(Easing, EveryCurveMatchesItsClosedForm) {
    // A set, so a curve listed twice counts once and cannot hide one that has no row.
    std::set<Ease> covered;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        covered.insert(c.ease);
        // The ends are compared exactly, because a finished tween has to land on its end value;
        // the inner points get a tolerance for float rounding and the table's limited digits.
        EXPECT_EQ(applyEase(c.ease, 0), 0.0f);
        EXPECT_NEAR(applyEase(c.ease, 0.25f), c.at25, 2e-6);
        EXPECT_NEAR(applyEase(c.ease, 0.5f), c.at50, 2e-6);
        EXPECT_NEAR(applyEase(c.ease, 0.75f), c.at75, 2e-6);
        EXPECT_EQ(applyEase(c.ease, 1), 1.0f);
        // Outside 0..1 a curve holds its ends: a clock that overshoots never extrapolates.
        EXPECT_EQ(applyEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(applyEase(c.ease, 1.5f), 1.0f);
    }
    // Fails when a curve is added to the enum without a row in the table.
    EXPECT_EQ(covered.size(), static_cast<size_t>(kEaseCount));
}

TEST(Easing, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Easing, NamesRoundTripAndIgnoreCase) {
    // Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(parseEase(easeName(e)), e) << easeName(e);
    }
    EXPECT_EQ(parseEase("outback"), Ease::OutBack);
    EXPECT_EQ(parseEase("LINEAR"), Ease::Linear);
    // Only letter case is forgiven: a misspelling, an inner or trailing space, or a mere part of a
    // name gives no result.
    for (const char* bad : {"", "OutBak", "Out Back", "OutBack ", "InOut"})
        EXPECT_EQ(parseEase(bad), std::nullopt) << bad;
}

TEST(Easing, UnknownNameErrorSaysWhatAndWhere) {
    try {
        easeFromName("OutBakc", "Prefabs/Coin.json, components[2].ease");
        // The message itself is examined, so the exception is caught by hand; FAIL covers the case
        // where nothing is thrown.
        FAIL() << "no error";
    } catch (const EaseNameError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Prefabs/Coin.json, components[2].ease"), std::string::npos) << message;
        EXPECT_NE(message.find("\"OutBakc\""), std::string::npos) << message;
    }
    EXPECT_EQ(easeFromName("InOutBounce", "x"), Ease::InOutBounce);
}

}  // namespace
}  // namespace gg

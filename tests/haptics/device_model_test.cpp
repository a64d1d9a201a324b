// The device-model tests of the haptics switch.
#include <gtest/gtest.h>

#include "tests/haptics/haptics_fixture.h"

namespace gg::testing {
namespace {

TEST_F(HapticsTest, TapticEngineAndTabletsByModelText) {
    struct Case {
        const char* model;
        bool padOrPod;
        bool taptic;
    };
    const Case cases[] = {
        {"iPhone10,3", false, true},  // generation 10 from indexes 6 and 7
        {"iPhone9,1", false, true},   // comma at index 7: the digit at index 6
        {"iPhone8,1", false, false},  // generation 8 is not above 8
        {"iPhone12,5", false, true}, {"iPad13,1", true, false},
        {"iPod9,1", true, false},    {"iPhone", false, false},  // too short
        {"iPhoneXS", false, false},                             // not a number
        {"Desktop", false, false},   {"Pixel 4a (5G)", false, false},
    };
    for (const Case& c : cases) {
        startPhone(30, c.model);
        EXPECT_EQ(VibratorManager::IsiPadOriPod(), c.padOrPod) << c.model;
        EXPECT_EQ(VibratorManager::IsTapticEngine(), c.taptic) << c.model;
    }
}

}  // namespace
}  // namespace gg::testing

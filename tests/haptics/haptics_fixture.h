// The base of the haptics tests: an engine on a fresh data folder whose bridge to platform objects is
// a recording phone at a chosen API level (or any bridge a test gives), with the log captured. Every
// engine is a clean game.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/android_taptic.h"
#include "game/services/vibrator_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device_services.h"
#include "platform/device/recording_bridge.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"

using namespace gallop;

namespace gg::testing {

using Lines = std::vector<std::string>;

class HapticsTest : public ::testing::Test {
protected:
    test::GameHarness game;
    Engine* engine = nullptr;
    std::shared_ptr<RecordingBridge> phone;
    LogCapture log;

    void TearDown() override { game.shutDown(); }

    // A fresh engine (the data folder stays) whose device reports `operatingSystem` and `model`.
    World& startEngine(std::shared_ptr<PlatformBridge> bridge, const std::string& operatingSystem,
                       const std::string& model = "Pixel 4") {
        game.options().operatingSystem = operatingSystem;
        game.options().model = model;
        engine = &game.boot();
        DeviceServices::of(engine->world()).setBridge(std::move(bridge));
        return engine->world();
    }
    // A phone with a vibrator at the API level.
    World& startPhone(int apiLevel, const std::string& model = "Pixel 4") {
        phone = std::make_shared<RecordingBridge>(apiLevel);
        return startEngine(phone, phone->operatingSystem(), model);
    }
    // A VibratorManager in the scene: reads the stored switch.
    void createManager() { engine->world().createObject("VibratorManager").addComponent<VibratorManager>(); }
    // Bridge lines recorded since the platform objects were looked up.
    Lines callsAfterSetup() const {
        const Lines& all = phone->calls();
        return Lines(all.begin() + std::min<std::size_t>(3, all.size()), all.end());
    }
    void frames(int n, double step) {
        for (int i = 0; i < n; ++i) engine->stepFrame(step);
    }
};

}  // namespace gg::testing

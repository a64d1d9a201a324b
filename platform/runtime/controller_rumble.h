// The desktop's rumble: the game's vibrations play on the first connected game controller (SDL's
// controller rumble); with none connected each one is logged instead. Controllers plugged in or out
// while the game runs are followed through the window's events.
#pragma once
#include <SDL2/SDL.h>

#include "platform/device/rumble_device.h"

namespace gg {

class ControllerRumble : public RumbleDevice {
public:
    ControllerRumble();
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void play(std::int64_t durationMs, int amplitude) override;
    void stop() override;
    // A controller added or removed.
    void handle(const SDL_Event& event);
    bool connected() const { return controller_ != nullptr; }

private:
    void openFirst();

    bool started_ = false;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace gg

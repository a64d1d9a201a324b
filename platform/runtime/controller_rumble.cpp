/*
 * Plays vibrations on one SDL game controller at a time. The constructor starts SDL's controller
 * subsystem and opens the first controller found; handle must then be given SDL's events so that
 * the held controller follows plugging in and out. While none is held, play logs the request and
 * stop does nothing.
 */
#include "platform/runtime/controller_rumble.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace gg {

ControllerRumble::ControllerRumble() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        Log::warning(std::string("Haptics: game controllers do not start: ") + SDL_GetError() +
                     "; vibrations are logged only");
        return;
    }
    openFirst();
    Log::info(controller_ ? std::string("Haptics: vibrations rumble ") + SDL_GameControllerName(controller_)
                          : std::string("Haptics: no game controller connected; vibrations are logged only"));
}

ControllerRumble::~ControllerRumble() {
    // The controller is closed before the subsystem it belongs to shuts down.
    if (controller_) SDL_GameControllerClose(controller_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::openFirst() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

void ControllerRumble::play(std::int64_t durationMs, int amplitude) {
    // Clamped before the cast, as a negative duration would turn into a huge unsigned one: -5
    // gives 0 and 60000 gives 10000.
    const auto ms = static_cast<Uint32>(std::clamp<std::int64_t>(durationMs, 0, 10000));
    if (!controller_) {
        Log::info("Haptics: rumble " + std::to_string(ms) + " ms at " + std::to_string(amplitude) +
                  " (no game controller)");
        return;
    }
    // The strength 1..255 onto both motors' 0..65535.
    const auto strength = static_cast<Uint16>(std::clamp(amplitude, 0, 255) * 257);
    if (SDL_GameControllerRumble(controller_, strength, strength, ms) != 0)
        Log::info(std::string("Haptics: the controller does not rumble: ") + SDL_GetError());
}

void ControllerRumble::stop() {
    if (controller_) SDL_GameControllerRumble(controller_, 0, 0, 0);
}

void ControllerRumble::handle(const SDL_Event& event) {
    if (!started_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
        // In an added event the which field is a device index, as opening needs; in a removed
        // event it is an instance id, hence the different test below.
        controller_ = SDL_GameControllerOpen(event.cdevice.which);
        if (controller_)
            Log::info(std::string("Haptics: vibrations rumble ") + SDL_GameControllerName(controller_));
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        openFirst();
        if (!controller_) Log::info("Haptics: the game controller is gone; vibrations are logged only");
    }
}

}  // namespace gg

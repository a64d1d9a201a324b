// ZubKit: the framework's static utilities: the device language, the screen ratio, conversions from
// screen and world points to UI units of the UI root "[UI]", a quadratic Bezier point, the mouse's
// world point, the level catalogue index, angle folding and a recursive file listing. Its caches are
// game-wide, like the rest of the framework's class-wide state (GameState).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/device_info.h"
#include "platform/core/math.h"

namespace gg {
class Camera;
}  // namespace gg

namespace gallop {

class ZubKit {
public:
    // The device's system language, read once per game.
    static SystemLanguage Language();
    // Screen height / width, computed on the first read and kept for the game.
    static float Ratio();
    // The size of the UI rectangle of the UI root "[UI]", kept once it is not 0 wide. Throws KitError
    // when there is no shown "[UI]" with a UiRect.
    static vec2 UISize();
    // A screen point (pixels from the bottom left; z ignored) in UI units from the centre of the UI
    // root. The screen's centre is taken in whole pixels (a 1081-pixel screen's is 540).
    static vec2 ScreenToUgui(const vec3& screenpos);
    // A world point seen by the main camera, in UI units from the centre of the UI root. Throws when
    // there is no main camera.
    static vec2 WorldToUgui(const vec3& position);
    // The world point under the pointer, `offsetZ` in front of `camera` (the main camera when none).
    static vec3 GetMouseWorldPoint(float offsetZ, Camera* camera = nullptr);

    // The point u^2 start + 2tu center + t^2 end with u = 1 - t; t is not clamped.
    static vec3 GetBezierPos(float t, const vec3& start, const vec3& center, const vec3& end);
    // The catalogue index for a level number: levels past the end cycle over the tail that begins at
    // `startindex`. Throws KitError where the rule would divide by zero.
    static int32_t GetCurrentIndex(int32_t levelnumber, int32_t levellength, int32_t startindex);
    // Folds an angle in degrees once: above 180 it loses 360; otherwise (value - 180) + 180 in single
    // precision, with 0 kept exact.
    static float AlterAngle(float value);
    // Appends the full name of every file under `directoryPath`: a folder's own files first, in the
    // order the file system lists them, then each subfolder's, depth first. An empty `paths` gets a new
    // list. Throws KitError for a folder that does not exist.
    static void GetAllFilePath(const std::string& directoryPath,
                               std::optional<std::vector<std::string>>& paths);

    // Cached state, as the framework keeps it.
    struct Shared {
        SystemLanguage language = SystemLanguage::English;
        bool firstloadenglish = true;
        float hwratio = 0;
        bool firstloadratio = true;
        vec2 uisize{0.0f};
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }
};

}  // namespace gallop

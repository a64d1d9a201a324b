#include "game/framework/game_entry.h"

#include <algorithm>
#include <cctype>

#include "game/capture/debug_screenshot.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/store/file_system.h"

namespace gg {

GG_REGISTER(GameEntry, GameEntryBase, "GameEntry") {
    t.order(GameEntryBase::kCreationOrder);
}

// P freezes the game for the shot; O resumes it, so the first scene, which carries no TestScreenshot,
// is never left frozen for good.
void GameEntry::everyFrame() {
    if (input().keyWentDown(Key::P)) TakeScreenshot();
    if (input().keyWentDown(Key::O)) world().time().timeScale = 1;
}

std::string GameEntry::ScreenshotFolder(const std::string& persistentDataPath, int width, int height) {
    return DebugScreenshot::ScreenshotFolder(persistentDataPath, width, height);
}

void GameEntry::TakeScreenshot() {
    DebugScreenshot::Take(world());
}

}  // namespace gg

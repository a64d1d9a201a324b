#include "game/framework/game_entry.h"

#include <algorithm>
#include <cctype>

#include "game/framework/debug_screenshot.h"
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

void GameEntry::everyFrame() {
    if (input().keyWentDown(Key::P)) TakeScreenshot();
}

std::string GameEntry::ScreenshotFolder(const std::string& applicationDataPath, int width, int height) {
    return DebugScreenshot::ScreenshotFolder(applicationDataPath, width, height);
}

// The debug screenshot, with its fallback folder when the one beside the assets cannot be made.
void GameEntry::TakeScreenshot() {
    DebugScreenshot::Take(world());
}

}  // namespace gg

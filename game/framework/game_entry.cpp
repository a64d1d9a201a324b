#include "game/framework/game_entry.h"

#include <algorithm>
#include <cctype>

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
    const std::string replacement = "/" + std::string(DataFolders::productName) + "_Screenshot/" +
                                    std::to_string(width) + "x" + std::to_string(height);
    // The desktop's installed assets folder is "assets"; matching without case treats it like the
    // editor's "Assets", so screenshots land beside the resource store instead of inside it.
    std::string lower = applicationDataPath;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::string from = "/assets";
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = lower.find(from, pos)) != std::string::npos; pos = hit + from.size())
        out += applicationDataPath.substr(pos, hit - pos) + replacement;
    return out + applicationDataPath.substr(pos);
}

void GameEntry::TakeScreenshot() {
    world().time().timeScale = 0;
    const DeviceInfo& d = world().device();
    const std::string size = std::to_string(d.screenWidth) + "x" + std::to_string(d.screenHeight);
    const std::string folder =
        ScreenshotFolder(dataFolders().applicationDataPath(), d.screenWidth, d.screenHeight);
    files::createFolder(folder);
    const std::string fileName = size + "_" + newGuid() + ".png";
    RenderSystem::of(world()).captureScreen(folder + "/" + fileName);
    Log::info("***Screenshot" + fileName + "***");
}

}  // namespace gg

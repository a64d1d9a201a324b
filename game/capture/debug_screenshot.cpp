/*
 * Takes a screenshot in two steps, with Shot carrying folder and file name from Prepare to
 * Request. After a successful Prepare the time scale stays 0, since nothing here sets it back;
 * resuming the game is left to the code around it.
 */
#include "game/capture/debug_screenshot.h"

#include "game/capture/data_folder_names.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/store/file_system.h"

namespace gg {

std::string DebugScreenshot::SizeText(World& world) {
    const DeviceInfo& d = world.device();
    return std::to_string(d.screenWidth) + "x" + std::to_string(d.screenHeight);
}

std::string DebugScreenshot::ScreenshotFolder(const std::string& persistentDataPath, int width, int height) {
    return CapturesFolder(persistentDataPath) + "/" + std::string(DataFolders::productName) + "_Screenshot/" +
           std::to_string(width) + "x" + std::to_string(height);
}

DebugScreenshot::Shot DebugScreenshot::Prepare(World& world) {
    // Saved before the freeze so that the failure path restores the exact earlier speed, for
    // instance 0.5, rather than assuming 1.
    const float scaleBefore = world.time().timeScale;
    world.time().timeScale = 0;
    const DeviceInfo& d = world.device();
    Shot shot;
    try {
        shot.folder = ScreenshotFolder(dataFolders().persistentDataPath(), d.screenWidth, d.screenHeight);
        files::createFolder(shot.folder);
    } catch (const FileError& e) {
        world.time().timeScale = scaleBefore;
        throw FileError(std::string("Screenshot: no folder for the screenshot: ") + e.what());
    }
    shot.fileName = SizeText(world) + "_" + newGuid() + ".png";
    return shot;
}

void DebugScreenshot::Request(World& world, const Shot& shot) {
    // The path joins the two parts with "/", so the folder must already exist, which Prepare has
    // seen to.
    RenderSystem::of(world).captureScreen(shot.folder + "/" + shot.fileName, {},
                                          RenderSystem::Existing::Keep);
}

DebugScreenshot::Shot DebugScreenshot::Take(World& world) {
    Shot shot = Prepare(world);
    Request(world, shot);
    // Logged once the capture is requested; the file itself is written at the end of the frame, so
    // this line does not prove that it exists.
    Log::info("***Screenshot" + shot.fileName + "***");
    return shot;
}

}  // namespace gg

/*
 * Takes a screenshot in two steps: Prepare() stops game time, settles on a folder that exists and
 * builds the file name, then Request() passes the joined path to the render system. Take() runs
 * both in that order. The preferred folder is derived from the application data path, with one
 * under the persistent data path as the fallback.
 */
#include "game/framework/debug_screenshot.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/store/file_system.h"

namespace gg {

namespace {
std::string subfolder(int width, int height) {
    return std::string(DataFolders::productName) + "_Screenshot/" + std::to_string(width) + "x" +
           std::to_string(height);
}
}  // namespace

std::string DebugScreenshot::SizeText(World& world) {
    const DeviceInfo& d = world.device();
    return std::to_string(d.screenWidth) + "x" + std::to_string(d.screenHeight);
}

std::string DebugScreenshot::ScreenshotFolder(const std::string& applicationDataPath, int width, int height) {
    // At 800x600, "/data/Assets" becomes "/data/" followed by the product name and
    // "_Screenshot/800x600".
    const std::string replacement = "/" + subfolder(width, height);
    // The installed folder is "assets"; matching without case treats it like the editor's "Assets".
    std::string lower = applicationDataPath;
    // Lowering changes bytes one for one, so positions found in this copy also fit the original
    // path.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::string from = "/assets";
    std::string out;
    size_t pos = 0;
    // Every match is replaced, and the text between matches is copied from the original to keep
    // its case. Without a match the path comes back unchanged, which Prepare() relies on.
    for (size_t hit; (hit = lower.find(from, pos)) != std::string::npos; pos = hit + from.size())
        out += applicationDataPath.substr(pos, hit - pos) + replacement;
    return out + applicationDataPath.substr(pos);
}

std::string DebugScreenshot::FallbackFolder(const std::string& persistentDataPath, int width, int height) {
    return persistentDataPath + "/" + subfolder(width, height);
}

DebugScreenshot::Shot DebugScreenshot::Prepare(World& world) {
    const float scaleBefore = world.time().timeScale;
    // Time stays stopped when this returns normally; only the failure path below puts the old
    // scale back.
    world.time().timeScale = 0;
    const DeviceInfo& d = world.device();
    const std::string appData = dataFolders().applicationDataPath();
    Shot shot;
    shot.folder = ScreenshotFolder(appData, d.screenWidth, d.screenHeight);
    std::string firstProblem;
    if (shot.folder == appData) {
        // Nothing to replace: the rule would write into the resource store itself.
        firstProblem = "'" + appData + "' has no \"/assets\" part";
    } else {
        try {
            files::createFolder(shot.folder);
        } catch (const FileError& e) {
            // The first failure is only noted here, since the fallback may still work; its text
            // goes into the log line or the final error.
            firstProblem = e.what();
        }
    }
    if (!firstProblem.empty()) {
        std::string fallback;
        try {
            fallback = FallbackFolder(dataFolders().persistentDataPath(), d.screenWidth, d.screenHeight);
            files::createFolder(fallback);
        } catch (const FileError& e) {
            // Restored before the throw, or a failed screenshot would leave the game frozen.
            world.time().timeScale = scaleBefore;
            throw FileError("Screenshot: no folder for the screenshot: " + firstProblem +
                            "; fallback: " + e.what());
        }
        Log::info("Screenshot: " + firstProblem + "; saving in '" + fallback + "'");
        shot.folder = fallback;
        shot.fellBack = true;
    }
    // The fresh id keeps shots of the same screen size from sharing a name.
    shot.fileName = SizeText(world) + "_" + newGuid() + ".png";
    return shot;
}

void DebugScreenshot::Request(World& world, const Shot& shot) {
    RenderSystem::of(world).captureScreen(shot.folder + "/" + shot.fileName);
}

DebugScreenshot::Shot DebugScreenshot::Take(World& world) {
    Shot shot = Prepare(world);
    Request(world, shot);
    Log::info("***Screenshot" + shot.fileName + "***");
    return shot;
}

}  // namespace gg

/*
 * Polls two debug keys each frame: P requests a screenshot and logs where it goes, O sets the
 * world's time scale to 1.
 */
#include "game/capture/test_screenshot.h"

#include "game/framework/debug_screenshot.h"
#include "game/framework/game_namespace.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/store/file_system.h"

namespace gallop {

GG_REGISTER(TestScreenshot, Behaviour, "TestScreenshot") {}

void TestScreenshot::everyFrame() {
    if (input().keyWentDown(Key::P)) TakeScreenshot();
    if (input().keyWentDown(Key::O)) world().time().timeScale = 1;
}

void TestScreenshot::TakeScreenshot() {
    const DebugScreenshot::Shot shot = DebugScreenshot::Prepare(world());
    // Files only: a subfolder is not a shot.
    const size_t count = files::listFiles(shot.folder).size();
    // Requested after the count was taken, so the log adds one for this shot: 4 files in the
    // folder are logged as 5.
    DebugScreenshot::Request(world(), shot);
    Log::info("***截图成功:" + shot.fileName + "  |***存放路径" + shot.folder + "  |***该尺寸数量" +
              std::to_string(count + 1));
}

}  // namespace gallop

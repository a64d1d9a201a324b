// Paths that come from scene content must stay inside their folder.
#include <gtest/gtest.h>

#include "game/capture/camera_render_shot.h"
#include "game/capture/capture_error.h"
#include "platform/runtime/engine.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Paths, TheIconBatchFolderRefusesStepsOutOfTheCapturesFolder) {
    gg::test::TempFolder data, app;
    gg::EngineOptions o;
    o.headless = true;
    o.dataDir = data.path().string();
    gg::Engine engine(o);
    engine.folders() = gg::DataFolders(data.path(), app.path());
    auto& shot = engine.world().createObject("Shot").addComponent<gg::CameraRenderShot>();
    for (const char* bad : {"/../escape", "\\..\\..\\escape", "/icons/../../escape", ".."}) {
        shot.path = bad;
        try {
            (void)shot.Folder();
            ADD_FAILURE() << bad << " was accepted";
        } catch (const gg::CaptureError& e) {
            EXPECT_NE(std::string(e.what()).find("CameraRenderShot on 'Shot'"), std::string::npos) << e.what();
        }
    }
    // Names that only look like steps are ordinary folder names.
    for (const char* good : {"\\_Texture\\UI\\RenderShot", "/icons/..x/y", "/...", ""}) {
        shot.path = good;
        EXPECT_EQ(shot.Folder(), data.path().string() + "/Captures" + good);
    }
}

}  // namespace

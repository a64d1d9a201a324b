// GameEntry: the game's bootstrap in the first scene. It keeps GameEntryBase's set-up unchanged and
// adds a debug key: P freezes the game (time scale 0) and saves a full-screen screenshot.
#pragma once
#include <string>

#include "game/framework/game_entry_base.h"

namespace gg {

class GameEntry : public GameEntryBase {
public:
    void created() override { GameEntryBase::created(); }
    void beforeFirstFrame() override {}
    void GameUpdate() override {}
    void everyFrame() override;

    // The folder of the debug screenshots: the application data folder with every "/Assets" (in any
    // case) replaced by "/<product>_Screenshot/<W>x<H>".
    static std::string ScreenshotFolder(const std::string& applicationDataPath, int width, int height);

private:
    void TakeScreenshot();
};

}  // namespace gg

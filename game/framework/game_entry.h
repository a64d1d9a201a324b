// GameEntry: the game's bootstrap in the first scene. It keeps GameEntryBase's set-up unchanged and
// adds two debug keys: P freezes the game (time scale 0) and saves a full-screen screenshot; O resumes.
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

    // The folder of the debug screenshots: "<persistent>/Captures/<product>_Screenshot/<W>x<H>".
    static std::string ScreenshotFolder(const std::string& persistentDataPath, int width, int height);

private:
    void TakeScreenshot();
};

}  // namespace gg

// The debug screenshot of the P key, shared by GameEntry and TestScreenshot: it freezes the game
// (time scale 0) and has the engine write a full-screen PNG at the end of the frame into a folder named
// after the product and the screen size, beside the installed assets folder. Where that folder cannot
// be made (an installed game's read-only assets, or a data folder with no "/assets" part) the shot goes
// to the same subfolder of the persistent data folder, so a press always saves something.
#pragma once
#include <string>

namespace gg {

class World;

class DebugScreenshot {
public:
    struct Shot {
        std::string folder;     // where the file goes, made by Prepare
        std::string fileName;   // W + "x" + H + "_" + GUID + ".png"
        bool fellBack = false;  // the folder is in the persistent data folder
    };

    // "W" + "x" + "H" of the World's screen.
    static std::string SizeText(World& world);
    // The application data folder with every "/assets" (in any case) replaced by
    // "/<product>_Screenshot/<W>x<H>"; the path unchanged when it has no such part.
    static std::string ScreenshotFolder(const std::string& applicationDataPath, int width, int height);
    // "<persistent>/<product>_Screenshot/<W>x<H>".
    static std::string FallbackFolder(const std::string& persistentDataPath, int width, int height);

    // Steps 1 to 4 of a shot: time scale 0, the folder made (the fallback when the first cannot be),
    // a new file name. When neither folder can be made the time scale is put back and FileError
    // (naming both folders) goes to the caller, so the game does not freeze with nothing saved.
    static Shot Prepare(World& world);
    // Asks the engine for the capture of the screen to folder + "/" + file name.
    static void Request(World& world, const Shot& shot);
    // GameEntry's P key: Prepare, Request and the log line "***Screenshot" + file name + "***".
    static Shot Take(World& world);
};

}  // namespace gg

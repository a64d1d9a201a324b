// The debug screenshot of the P key, shared by GameEntry and TestScreenshot: it freezes the game
// (time scale 0) and has the engine write a full-screen PNG at the end of the frame into a folder named
// after the product and the screen size, in the captures folder of the persistent data folder (the
// data folder the command line names), never beside the installed assets. A shot never replaces a
// file: its name carries a GUID of its own, and a name that exists all the same is kept.
#pragma once
#include <string>

namespace gg {

class World;

class DebugScreenshot {
public:
    struct Shot {
        std::string folder;    // where the file goes, made by Prepare
        std::string fileName;  // W + "x" + H + "_" + GUID + ".png"
    };

    // "W" + "x" + "H" of the World's screen.
    static std::string SizeText(World& world);
    // "<persistent>/Captures/<product>_Screenshot/<W>x<H>".
    static std::string ScreenshotFolder(const std::string& persistentDataPath, int width, int height);

    // Steps 1 to 4 of a shot: time scale 0, the folder made, a new file name. When the folder cannot
    // be made the time scale is put back and FileError (naming the folder) goes to the caller, so the
    // game does not freeze with nothing saved.
    static Shot Prepare(World& world);
    // Asks the engine for the capture of the screen to folder + "/" + file name, never replacing a file.
    static void Request(World& world, const Shot& shot);
    // GameEntry's P key: Prepare, Request and the log line "***Screenshot" + file name + "***".
    static Shot Take(World& world);
};

}  // namespace gg

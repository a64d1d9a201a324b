// Everything a run of the engine is told at start, whether from the command line or from a test.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gg {

struct ScreenshotRequest {
    long frame = 0;
    std::string file;
};

struct EngineOptions {
    bool headless = false;
    long frames = -1;  // stop after this many frames; -1: until quit
    double fixedStep = 1.0 / 60;
    std::string scene = "Main";
    std::string inputFile;   // scripted input
    std::string recordFile;  // write the run's input (and steps) here, in the input script format
    std::string dataDir;     // persistent data folder; empty: the desktop's default
    std::vector<std::string> resourceRoots;  // searched before the installed assets
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string language;  // a code such as "en" or "zh-Hans"; empty: the desktop's
    std::string model;
    std::string operatingSystem;
    std::string clock;  // "YYYY-MM-DD HH:MM:SS": the local wall clock at start
    bool dumpPrefs = false;
    bool render = false;  // headless with real offscreen rendering
    std::vector<ScreenshotRequest> screenshots;
    unsigned long long seed = 1;
};

}  // namespace gg

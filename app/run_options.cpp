/*
 * Checks the run options that can be judged before an engine exists and turns screenshot entries
 * into frame and file pairs. Each check answers with a message, and an empty string means it
 * passed, so CheckRunOptions can chain them and stop at the first problem. Screenshots and the
 * input recording share one test of the output path, which depends on the data folder in the
 * options; that folder and the frame limit must therefore be set before the checks run.
 */
#include "app/run_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "game/capture/data_folder_names.h"
#include "platform/store/data_folders.h"

namespace gg::app {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The problem with writing `file` for `option`: a missing folder, or a name the game keeps itself.
std::string outputFileProblem(const std::string& option, const std::string& file,
                              const EngineOptions& options) {
    const fs::path path(file);
    // A bare name such as "shot.png" has an empty parent path, so the current folder stands in for
    // it.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return option + ": the folder '" + folder.string() + "' of '" + file + "' does not exist";
    // "out/" has no file name and is caught by the first test; "out", when it is an existing
    // folder, by the second.
    if (path.filename().empty() || fs::is_directory(path, ec))
        return option + ": '" + file + "' is a folder, not a file";
    try {
        // weakly_canonical resolves links and ".." and accepts parts that do not exist yet, so
        // different spellings of the data folder compare equal even before it is created.
        const fs::path data = fs::weakly_canonical(DataFolders(options.dataDir).persistentDataPath());
        if (fs::weakly_canonical(folder) == data && IsGameOwnedName(path.filename().string()))
            return option + ": '" + file +
                   "' is a file the game keeps in its data folder; choose another name";
    } catch (const std::exception&) {
        // No data folder to compare with (no home folder): the engine says so when it starts.
    }
    return {};
}

}  // namespace

std::string FixedStepProblem(double step) {
    // isfinite turns away NaN and infinity; of the finite values, 1 passes while 0 and 1.5 are
    // refused.
    if (std::isfinite(step) && step > 0 && step <= kMaxFixedStep) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%g", step);
    return std::string("--dt: ") + text + " is not a frame time; give seconds above 0 and at most " +
           std::to_string(static_cast<int>(kMaxFixedStep)) + " (default 1/60)";
}

std::string AddScreenshots(const std::vector<std::string>& entries, EngineOptions& options) {
    for (const std::string& s : entries) {
        const size_t colon = s.find(':');
        char* end = nullptr;
        // For "30:a.png" the colon is at index 2 and strtol stops there with frame 30; for
        // "3x:a.png" it stops at index 1, so the entry is refused. Without a colon end stays null,
        // and the npos test comes first to settle that case.
        const long frame = colon == std::string::npos ? -1 : std::strtol(s.c_str(), &end, 10);
        if (colon == std::string::npos || end != s.c_str() + colon || frame < 0 || colon + 1 >= s.size())
            return "--screenshot: expected FRAME:FILE, got '" + s + "'";
        // Only the first colon separates, so the file name may contain more of them.
        const std::string file = s.substr(colon + 1);
        // Frames count from 0: with --frames 100, frame 99 passes and 100 is refused. A negative
        // limit skips this test.
        if (options.frames >= 0 && frame >= options.frames)
            return "--screenshot: frame " + std::to_string(frame) + " of '" + s +
                   "' is never drawn: the run stops after " + std::to_string(options.frames) +
                   " frames (--frames), at frame " + std::to_string(options.frames - 1);
        // The encoder writes PNG only; any other name would hold bytes its extension does not promise.
        if (lower(fs::path(file).extension().string()) != ".png")
            return "--screenshot: '" + file + "' must end in .png (screenshots are written as PNG only)";
        if (std::string problem = outputFileProblem("--screenshot", file, options); !problem.empty())
            return problem;
        // Entries accepted before a bad one stay in options, so a caller must give up on the run
        // when a problem is returned.
        options.screenshots.push_back({frame, file});
    }
    return {};
}

std::string RecordFileProblem(const EngineOptions& options) {
    if (options.recordFile.empty()) return {};
    return outputFileProblem("--record", options.recordFile, options);
}

std::string CheckRunOptions(const std::vector<std::string>& screenshots, EngineOptions& options) {
    // The first failure returns at once, so with a bad step no screenshot is added.
    if (std::string problem = FixedStepProblem(options.fixedStep); !problem.empty()) return problem;
    if (std::string problem = AddScreenshots(screenshots, options); !problem.empty()) return problem;
    return RecordFileProblem(options);
}

}  // namespace gg::app

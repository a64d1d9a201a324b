// The analytics service's stand-in: starting it notes the session in the data folder and sends
// nothing anywhere. Nothing in the game depends on it, so it never fails the caller.
#pragma once
#include <filesystem>

namespace gg {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.log";

    // Appends "session start <UTC date and time, ISO 8601>" to analytics.log in the folder, making the
    // folder if needed. Never throws; a failure is logged as a warning.
    static void initialize(const std::filesystem::path& dataFolder);
};

}  // namespace gg

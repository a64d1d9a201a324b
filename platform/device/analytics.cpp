/*
 * Appends one timestamped line per call to a log file in the data folder, and turns a failed open
 * or write into a logged warning.
 */
#include "platform/device/analytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace gg {

namespace {
std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buf;
}
}  // namespace

void Analytics::initialize(const std::filesystem::path& dataFolder) {
    // Declared outside the try so that the handlers can still name the file.
    std::filesystem::path file;
    try {
        file = dataFolder / kFileName;
        std::error_code ec;
        // The error code overload does not throw, and its result can be ignored because a missing
        // folder makes the open below fail.
        std::filesystem::create_directories(dataFolder, ec);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (out) out << "session start " << utcNow() << '\n';
        out.flush();
        // Tested after the flush, since a buffered write may fail only then.
        if (!out) {
            Log::warning("analytics: could not write " + file.string() + ": " + std::strerror(errno));
        }
    } catch (const std::exception& e) {
        Log::warning("analytics: could not write " + file.string() + ": " + e.what());
    } catch (...) {
        Log::warning("analytics: could not write " + file.string());
    }
}

}  // namespace gg

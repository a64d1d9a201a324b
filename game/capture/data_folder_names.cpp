/*
 * Joins folder paths as plain text and matches names against the game's own, without touching the
 * disk.
 */
#include "game/capture/data_folder_names.h"

#include <algorithm>
#include <cctype>

namespace gg {

std::string DownloadsFolder(const std::string& persistentDataPath) {
    return persistentDataPath + "/Downloads";
}

std::string CapturesFolder(const std::string& persistentDataPath) {
    return persistentDataPath + "/Captures";
}

bool IsGameOwnedName(std::string_view name) {
    std::string n(name);
    // Lowering first lets "Prefs.DB-wal" match "prefs.db". The unsigned char parameter matters
    // because std::tolower is undefined for negative values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto endsWith = [&](std::string_view tail) { return n.size() >= tail.size() && n.ends_with(tail); };
    return n.starts_with("prefs.db") || endsWith(".lock") || endsWith(".xml") || n == "downloads" ||
           n == "captures";
}

}  // namespace gg

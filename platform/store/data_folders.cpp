/*
 * Works out both folder paths once, in the constructor, and hands them out as text afterwards. A
 * path passed in wins; the environment is read only when the setting is empty. Asking for the
 * persistent path is what creates that folder, while the application data folder is only named.
 */
#include "platform/store/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/store/file_system.h"
#include "platform/store/resource_store.h"

namespace gg {

namespace fs = std::filesystem;

namespace {
// Absolute, normalised, and without the trailing "/" that game code would otherwise double.
std::string folderText(const fs::path& folder) {
    std::error_code ec;
    fs::path out = files::normalise(folder);
    if (out.is_relative()) {
        // When the working folder cannot be determined, the path stays relative instead of
        // throwing. The second pass is needed for "." which becomes "/home/x/." here and then
        // "/home/x".
        fs::path absolute = fs::absolute(out, ec);
        if (!ec) out = files::normalise(absolute);
    }
    return out.string();
}
}  // namespace

DataFolders::DataFolders(fs::path setting, fs::path applicationData)
    : persistent_(folderText(!setting.empty()
                                 ? setting
                                 : defaultPersistentPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))),
      applicationData_(
          folderText(!applicationData.empty() ? applicationData : ResourceStore::installedAssetsRoot())) {}

fs::path DataFolders::defaultPersistentPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored, like an empty one.
    if (xdgDataHome && *xdgDataHome == '/') return fs::path(xdgDataHome) / productName;
    // Null and empty HOME count alike, and both lead to the user database below.
    std::string homeFolder = home && *home ? home : "";
    if (homeFolder.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) homeFolder = user->pw_dir;
    }
    if (homeFolder.empty())
        throw std::runtime_error("persistent data folder: neither XDG_DATA_HOME nor HOME is set");
    return fs::path(homeFolder) / ".local" / "share" / productName;
}

std::string DataFolders::persistentDataPath() const {
    if (!created_) {
        // The flag is set only after success, so a failed creation is tried again on the next
        // call.
        files::createFolder(persistent_);
        created_ = true;
    }
    return persistent_;
}

std::string DataFolders::applicationDataPath() const {
    return applicationData_;
}

}  // namespace gg

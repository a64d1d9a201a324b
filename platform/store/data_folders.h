// The game's folders: the persistent data folder (the player's private writable folder, for the
// preference store and saved files) and the application data folder (the installed assets), plus
// the product name and application identifier.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace gg {

class DataFolders {
public:
    static constexpr std::string_view productName = "GlitterGallop";
    static constexpr std::string_view applicationIdentifier = "com.glittergallop.game";

    // `setting`: the persistent data folder chosen on the command line or by a test; empty for the
    // desktop's default. `applicationData`: empty for ResourceStore::installedAssetsRoot().
    explicit DataFolders(std::filesystem::path setting = {}, std::filesystem::path applicationData = {});

    // The setting, else $XDG_DATA_HOME/GlitterGallop, else ~/.local/share/GlitterGallop; absolute, with
    // no trailing "/". The folder is created on the first call; failing that throws FileError.
    std::string persistentDataPath() const;
    // The installed assets folder, with no trailing "/".
    std::string applicationDataPath() const;

    // The desktop's default persistent data folder, from XDG_DATA_HOME and HOME as given (null: unset).
    static std::filesystem::path defaultPersistentPath(const char* xdgDataHome, const char* home);

private:
    std::string persistent_;  // resolved once, so a later change of working folder does not move it
    std::string applicationData_;
    mutable bool created_ = false;
};

}  // namespace gg

/*
 * Checks how the save folder and the assets folder are chosen, first through a function that takes
 * the environment values as arguments, then through DataFolders objects built under a ScopedEnv or
 * with explicit settings. Asking for the persistent path also creates that folder, so the
 * existence checks depend on the order of calls.
 */
#include "platform/store/data_folders.h"

#include <gtest/gtest.h>

#include "tests/store/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

TEST(DataFolders, DefaultPersistentFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/GlitterGallop"},
        {nullptr, "/home/p", "/home/p/.local/share/GlitterGallop"},
        {"", "/home/p", "/home/p/.local/share/GlitterGallop"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/GlitterGallop"},  // relative values are invalid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(DataFolders::defaultPersistentPath(c.xdg, c.home), c.expected);
    }
}

TEST(DataFolders, PersistentFolderIsCreatedOnFirstUseWithoutATrailingSlash) {
    test::TempFolder temp;
    {
        test::ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
        DataFolders folders;
        EXPECT_FALSE(fs::exists(temp / "GlitterGallop"));
        EXPECT_EQ(folders.persistentDataPath(), (temp / "GlitterGallop").string());
        EXPECT_TRUE(fs::is_directory(temp / "GlitterGallop"));
    }
    // Both settings end in a slash that the returned paths drop, and the missing parent "chosen"
    // is created along with "deep".
    DataFolders chosen((temp / "chosen/deep/").string(), (temp / "assets/").string());
    EXPECT_EQ(chosen.persistentDataPath(), (temp / "chosen/deep").string());
    EXPECT_TRUE(fs::is_directory(temp / "chosen/deep"));
    EXPECT_EQ(chosen.applicationDataPath(), (temp / "assets").string());
}

TEST(DataFolders, RelativeSettingIsFixedAgainstTheWorkingFolderAtStart) {
    test::TempFolder temp;
    const fs::path before = fs::current_path();
    // The working folder is switched back before the path is asked for, so a setting resolved that
    // late would end up under `before` instead of the temporary folder.
    fs::current_path(temp.path());
    DataFolders folders("saves");
    fs::current_path(before);
    EXPECT_EQ(folders.persistentDataPath(), (temp / "saves").string());
}

TEST(DataFolders, ApplicationDataIsTheInstalledAssetsFolder) {
    test::ScopedEnv assets("GG_ASSETS", nullptr);
    const std::string path = DataFolders().applicationDataPath();
    // equivalent compares the folders themselves, so two spellings of one path still match.
    EXPECT_TRUE(fs::equivalent(path, fs::path(GG_SOURCE_DIR) / "assets")) << path;
    EXPECT_NE(path.back(), '/');
    EXPECT_EQ(DataFolders::productName, "GlitterGallop");
    EXPECT_EQ(DataFolders::applicationIdentifier, "com.glittergallop.game");
}

}  // namespace
}  // namespace gg

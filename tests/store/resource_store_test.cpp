#include "platform/store/resource_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/store/file_system.h"
#include "tests/store/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace gg {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

constexpr std::string_view images[] = {".png", ".jpg"};

// An extra root in front of the installed one, each with its own version of some assets.
class ResourceStoreTest : public ::testing::Test {
protected:
    ResourceStoreTest() {
        temp.write("extra/Xml/String.json", "extra json");
        temp.write("installed/Xml/String.xml", "installed xml");
        temp.write("installed/Xml/LevelOrder1.json", "order json");
        temp.write("installed/Xml/LevelOrder1.xml", "order xml");
        temp.write("installed/Scenes/Main.json", "{}");
        temp.write("installed/UI/Coin.jpg", "jpg bytes");
        temp.write("installed/UI/Coin.txt", "coin text");
        // The length of 6 is given because the data contains a NUL, which would otherwise cut it
        // to four bytes.
        temp.write("extra/UI/Icon.png", std::string("\x89PNG\0\x01", 6));
        temp.write("outside/secret.txt", "secret");
    }
    test::TempFolder temp;
    // Declared after `temp`, which its paths need. Both are initialised before the constructor
    // body writes any file, so the lookups must see files added later. No test creates
    // missing-root, so lookups have to pass over an absent root.
    ResourceStore store{{temp / "extra", temp / "missing-root", temp / "installed"}};
};

TEST_F(ResourceStoreTest, FirstRootHoldingTheAssetWinsThenTheExtensionOrder) {
    // The extra root's .json beats the installed .xml: roots come before extensions.
    EXPECT_EQ(store.readText("Xml/String"), "extra json");
    // Within one root, text extensions go .xml, .json, .txt.
    EXPECT_EQ(store.readText("Xml/LevelOrder1"), "order xml");
    EXPECT_EQ(store.readText("Scenes/Main"), "{}");
    // Coin.jpg shares the name but has no text extension, so the .txt file answers.
    EXPECT_EQ(store.readText("UI/Coin"), "coin text");

    EXPECT_EQ(store.locate("UI/Coin", images), temp / "installed/UI/Coin.jpg");
    EXPECT_EQ(store.readBytes("UI/Icon", images), (std::vector<unsigned char>{0x89, 'P', 'N', 'G', 0, 1}));
    constexpr std::string_view text[] = {".txt"};
    // String exists as .json and .xml, but a lookup tries just the extensions it is given.
    EXPECT_EQ(store.locate("Xml/String", text), std::nullopt);
}

TEST_F(ResourceStoreTest, MissingAssetsAreNone) {
    EXPECT_EQ(store.readText("Xml/Nothing"), std::nullopt);
    EXPECT_EQ(store.readText("UI/Icon"), std::nullopt);  // a picture is not a text asset
    EXPECT_EQ(store.readText("Xml"), std::nullopt);      // a folder is not an asset
    EXPECT_EQ(store.readBytes("Scenes/Main", images), std::nullopt);
    // With no roots at all, a lookup finds nothing and does not throw.
    EXPECT_EQ(ResourceStore({}).readText("Scenes/Main"), std::nullopt);
}

// An asset opened to be read in parts (a sound's header at load, its samples when played) reads each
// part from the file when asked, and says so when the file no longer holds it.
TEST_F(ResourceStoreTest, OpensAnAssetToReadItInParts) {
    constexpr std::string_view sounds[] = {".wav", ".ogg"};
    temp.write("installed/Audio/Beep.wav", "RIFF0123456789");
    const auto file = store.openBytes("Audio/Beep", sounds);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size(), 14u);
    EXPECT_EQ(file->read(4, 3), (std::vector<unsigned char>{'0', '1', '2'}));
    EXPECT_EQ(file->read(14, 0), std::vector<unsigned char>{});
    EXPECT_THAT([&] { (void)file->read(12, 5); },
                ::testing::ThrowsMessage<FileError>(HasSubstr("pass its end at 14")));
    temp.write("installed/Audio/Beep.wav", "RIFF01");  // shorter than when it was opened
    EXPECT_THAT([&] { (void)file->read(4, 6); }, ::testing::ThrowsMessage<FileError>(HasSubstr("Beep.wav")));
    EXPECT_EQ(store.openBytes("Audio/Nothing", sounds), nullptr);
    EXPECT_THROW((void)store.openBytes("../outside/secret", sounds), ResourcePathError);
}

TEST_F(ResourceStoreTest, RefusesEveryPathThatLeavesItsRoot) {
    fs::create_symlink(temp / "outside/secret.txt", temp / "installed/Link.txt");
    fs::create_symlink(temp / "outside", temp / "installed/Out");
    // From installed/Xml the two upward steps reach the temporary folder, so this relative link
    // ends at the same outside file as the absolute one.
    fs::create_symlink("../../outside/secret.txt", temp / "installed/Xml/Relative.txt");
    // The extension is left off because readText adds it. The target exists, so a store that
    // followed this path would return "secret".
    const std::string absolute = (temp / "outside/secret").string();
    // Some entries would stay inside the root, such as "Xml\\String": a backslash, a NUL or an
    // empty path is refused in itself, not treated as a missing asset.
    const std::string paths[] = {
        absolute,
        "/etc/hostname",
        "../outside/secret",
        "Xml/../../outside/secret",
        "..",
        "..\\outside\\secret",
        "Xml\\..\\..\\outside\\secret",
        "Xml\\String",
        std::string("Xml/String\0/..", 14),
        "",
        "Link",
        "Out/secret",
        "Xml/Relative",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        try {
            store.readText(path);
            ADD_FAILURE() << "read a path outside the root";
        } catch (const ResourcePathError& e) {
            std::string shown = path;
            // The message must show the NUL as the four visible characters \x00, so the expected
            // text is changed the same way.
            if (auto nul = shown.find('\0'); nul != std::string::npos) shown.replace(nul, 1, "\\x00");
            EXPECT_THAT(e.what(), HasSubstr("'" + shown + "'"));
        }
    }
}

TEST_F(ResourceStoreTest, FollowsLinksThatStayInsideTheRoot) {
    fs::create_symlink(temp / "installed/Xml/String.xml", temp / "installed/Xml/Alias.xml");
    // Here the root itself is a link. Its target has to be resolved before the comparison, or each
    // asset below it would seem to lie outside.
    fs::create_symlink(temp / "installed", temp / "linked-root");
    ResourceStore linked({temp / "linked-root"});
    EXPECT_EQ(store.readText("Xml/Alias"), "installed xml");
    EXPECT_EQ(linked.readText("Xml/String"), "installed xml");
    // "." steps and names that merely contain dots stay inside.
    temp.write("installed/Xml/a..b.txt", "dots");
    EXPECT_EQ(store.readText("Xml/a..b"), "dots");
    EXPECT_EQ(store.readText("./Xml/String"), "extra json");
}

TEST(InstalledAssetsRoot, IsTheAssetsFolderAboveTheProgramUnlessOverridden) {
    {
        test::ScopedEnv unset("GG_ASSETS", nullptr);
        const fs::path found = ResourceStore::installedAssetsRoot();
        EXPECT_EQ(found.filename(), "assets");
        EXPECT_TRUE(fs::equivalent(found, fs::path(GG_SOURCE_DIR) / "assets")) << found;
    }
    {
        // The override comes back exactly as given, without a search upwards from the program.
        test::ScopedEnv chosen("GG_ASSETS", "/opt/elsewhere/assets");
        EXPECT_EQ(ResourceStore::installedAssetsRoot(), "/opt/elsewhere/assets");
    }
}

}  // namespace
}  // namespace gg

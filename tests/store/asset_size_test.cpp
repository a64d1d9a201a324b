// Assets are read whole, so each kind has a size bound checked before the read: a file past it is
// refused with an error naming it, without a byte read (the files here are sparse: large, yet empty
// on the disk).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/asset_limits.h"
#include "platform/store/resource_store.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetSize, FilesPastTheirKindsBoundAreRefusedBeforeTheReadAndOthersRead) {
    gg::test::TempFolder root;
    struct Case {
        const char* file;
        std::uintmax_t size;
        bool refused;
    } cases[] = {
        {"Audio/Huge.wav", std::uintmax_t{1536} << 20, true},  // 1.5 GB
        {"Audio/Big.ogg", gg::kMaxSoundAssetBytes + 1, true},
        {"UI/Huge.png", gg::kMaxImageAssetBytes + 1, true},
        {"Xml/Huge.xml", gg::kMaxTextAssetBytes + 1, true},
        {"LevelPrefabs/Huge.json", gg::kMaxTextAssetBytes + 1, true},
        {"Audio/Fits.wav", 1000, false},
        {"Xml/Fits.xml", gg::kMaxTextAssetBytes, false},
    };
    for (const Case& c : cases) {
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file);
        fs::resize_file(root / c.file, c.size);
    }
    gg::ResourceStore store({root.path()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path p(c.file);
        const std::string asset = (p.parent_path() / p.stem()).string();
        const std::string ext = p.extension().string();
        const std::string_view exts[] = {ext};
        const auto read = [&] {
            if (ext == ".xml" || ext == ".json") return store.readText(asset).has_value();
            // A sound may also be opened to be read in parts: the same bound holds.
            if (ext == ".wav" || ext == ".ogg") {
                EXPECT_NE(store.openBytes(asset, exts), nullptr);
            }
            return store.readBytes(asset, exts).has_value();
        };
        if (!c.refused) {
            EXPECT_TRUE(read());
            continue;
        }
        try {
            read();
            ADD_FAILURE() << "read whole";
        } catch (const std::length_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find((root / c.file).string()), std::string::npos) << what;
            EXPECT_NE(what.find("it was not read"), std::string::npos) << what;
        }
    }
}

}  // namespace

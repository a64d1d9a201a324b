// Inputs the fuzzers once crashed on: each must now end in a clean error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/media/audio_clip.h"
#include "platform/media/media_error.h"
#include "platform/media/texture.h"

TEST(FuzzRegressions, EveryKnownCrashInputNowFailsCleanly) {
    const auto folder = std::filesystem::path(GG_SOURCE_DIR) / "tests/media/regressions";
    int seen = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        ++seen;
        // The same bytes go to both decoders, which report failure differently: the audio side
        // throws MediaError, the image side returns false.
        EXPECT_THROW(gg::AudioClip::fromBytes("Regression", bytes), gg::MediaError)
            << entry.path().filename();
        gg::Texture t(1, 1);
        EXPECT_FALSE(t.loadImage(bytes)) << entry.path().filename();
    }
    // An empty folder would run no checks at all and still pass without this.
    EXPECT_GT(seen, 0);
}

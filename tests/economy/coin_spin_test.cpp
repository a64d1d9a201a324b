// The flying coin's look: in flight it turns through every picture of the spin, each the World's one
// picture of its frame; its frames follow its picture size when that changes; landed, it faces the
// viewer again.
#include "game/economy/coin_spin.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/economy/coin_tween.h"
#include "game/services/icon_art.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "tests/economy/coin_fixture.h"

namespace gg::testing {
namespace {

class CoinSpinTest : public EconomyTest {
protected:
    CoinTween* coin = nullptr;
    CoinSpin* spin = nullptr;
    UiImage* image = nullptr;

    void SetUp() override {
        EconomyTest::SetUp();
        SceneObject& ui = world().createObject("[UI]");
        ui.addComponent<Canvas>();
        SceneObject& o = world().instantiate("UI/CoinTween", &ui);
        coin = o.getComponent<CoinTween>();
        spin = o.getComponent<CoinSpin>();
        image = o.getComponent<UiImage>();
        ASSERT_TRUE(coin && spin && image);
    }
    // Which spin frame the coin shows, or -1 for a picture that is none of them.
    int frameShown(int size) const {
        for (int f = 0; f < IconArt::kCoinSpinFrames; ++f)
            if (image->sprite == IconArt::CoinSpin(f, size)) return f;
        return -1;
    }
};

TEST_F(CoinSpinTest, InFlightItTurnsThroughEveryFrameAndLandedItFacesTheViewer) {
    coin->Move(0, vec3(0), vec3(50, 200, 0), nullptr, 1, {});  // one second of flight
    std::set<std::shared_ptr<const Sprite>> shown, pictures;
    for (int f = 0; f < IconArt::kCoinSpinFrames; ++f) pictures.insert(IconArt::CoinSpin(f, 64));
    for (int i = 0; i < 50; ++i) {
        frames(1);
        ASSERT_NE(frameShown(64), -1) << "frame " << i << " shows a picture that is not the spin's";
        shown.insert(image->sprite);
    }
    EXPECT_EQ(shown, pictures);
    seconds(1);
    EXPECT_EQ(image->sprite, IconArt::CoinSpin(0, spin->pictureSize));
}

TEST_F(CoinSpinTest, ItsFramesFollowANewPictureSize) {
    coin->Move(0, vec3(0), vec3(50, 200, 0), nullptr, 1, {});
    frames(40);  // a whole turn: every frame has been shown at the first size
    ASSERT_EQ(image->sprite->size(), vec2(64, 64));
    spin->pictureSize = 32;
    frames(10);  // the spin moves on by a frame every five or so
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->size(), vec2(32, 32)) << "a picture of the old size is still shown";
    EXPECT_NE(frameShown(32), -1);
}

}  // namespace
}  // namespace gg::testing

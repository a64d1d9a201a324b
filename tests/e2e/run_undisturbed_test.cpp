#include <gtest/gtest.h>

#include "game/autoplay/autoplay_bot.h"
#include "game/economy/shop_panel.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/path/track.h"
#include "platform/ui/ui_rect.h"
#include "tests/e2e/runner_run.h"

namespace {

using namespace gg::testing;

// Plays level 1 with the finger: the first tap starts the run, and halfway a tap lands where the
// shop's button stood on the start screen. A running level never goes on under a panel: either no
// panel opens, or the game is paused while it covers the run.
class TapOnTheShop : public gg::InputSource {
public:
    explicit TapOnTheShop(gg::vec2 shop) : shop_(shop) {}
    void sample(int64_t frame, gg::InputState& state) override {
        state.beginFrame();
        if (frame == 30) {
            if (const std::string signIn = signIn_(); !signIn.empty()) state.clickUi(signIn);
            state.movePointer({540, 700});
            state.pressButton(0);
        }
        if (frame == 31) state.releaseButton(0);
        if (frame == 300) {
            state.movePointer(shop_);
            state.pressButton(0);
        }
        if (frame == 302) state.releaseButton(0);
    }
    std::function<std::string()> signIn_;

private:
    gg::vec2 shop_;
};

TEST(RunUndisturbed, ATapOnTheShopButtonDuringARunOpensNothingOverIt) {
    gg::vec2 shop(0.0f);
    {
        MainRun probe(1);
        probe.frame();
        gg::SceneObject* button = probe.world().findPath("[UI]/ShopBtn");
        ASSERT_NE(button, nullptr);
        auto* rect = button->getComponent<gg::UiRect>();
        shop = rect->localToScreen(rect->rect().center(), nullptr);
    }

    auto input = std::make_unique<TapOnTheShop>(shop);
    TapOnTheShop* tapper = input.get();
    MainRun run(1, std::move(input));
    tapper->signIn_ = [&run] { return gg::autoplay::OpenSignInButton(run.world()); };
    auto* follower = run.world().findByTag("Follow")->getComponent<gg::PathFollower>();
    gg::SceneObject* shopPanel = run.world().findPath("[UI]/ShopPanel");
    ASSERT_NE(shopPanel, nullptr);
    float distanceAtTap = 0;
    for (int f = 0; f < 420; ++f) {
        run.frame();
        if (run.framesRun() == 300) distanceAtTap = follower->distance;
        if (run.framesRun() > 302) {
            const bool covered = shopPanel->activeSelf();
            const bool paused = run.world().time().timeScale == 0;
            ASSERT_TRUE(!covered || paused)
                << "frame " << run.framesRun() << ": the shop covers a level that runs on";
        }
    }
    EXPECT_GT(distanceAtTap, 0);
    EXPECT_GT(follower->distance, distanceAtTap);  // the run went on, in sight
}

}  // namespace

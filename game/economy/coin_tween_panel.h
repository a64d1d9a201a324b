// CoinTweenPanel: the coin fly panel. It flies a burst of 20 pooled coins from a start point through
// randomly spread middle points to a target (normally the coin counter's icon) and credits the reward
// to the wallet piece by piece as they land: the last coin to land, coin 0, brings the remainder and
// fires the caller's callback.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/economy/coin_tween.h"
#include "game/ui/ui_panel.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas.h"

namespace gg {

class CoinTweenPanel : public UIPanel {
public:
    static constexpr int kBurstSize = 20;
    static constexpr const char* kCoinsName = "Coins";
    static constexpr const char* kMidName = "Mid";

    TemplateRef coinTweenTemplate;           // one coin: an image with a CoinTween
    Ref<SceneObject> tweenParentTrans;       // the child "Coins", where new coins are made
    std::vector<Ref<CoinTween>> coinTweens;  // the pool: every coin of the panel, flying or free
    CanvasRenderMode canvasRenderMode = CanvasRenderMode::ScreenOverlay;
    Ref<SceneObject> midTrans;  // the child "Mid", centre of the middle points

    // The panel's creation step, then the pool, "Coins", "Mid" and the canvas's drawing mode.
    void created() override;

    // A burst of 20 coins; `type` 1 to 5 picks the spread of the middle points, any other goes through
    // "Mid" itself. Throws std::invalid_argument for a negative amount.
    void ShowCoins(const vec3& startPos, SceneObject* targetTrans, int32_t coinAmount, int32_t type,
                   std::function<void()> onComplete);
    // The same burst for coins already credited (a reward saved with its claim): they land, credit nothing.
    void ShowCreditedCoins(const vec3& startPos, SceneObject* targetTrans, int32_t type);
    // One coin at `acce` progress per second that credits the whole amount on landing.
    void ShowSingleCoin(const vec3& startPos, SceneObject* targetTrans, int32_t coinAmount, int32_t type,
                        int32_t acce, std::function<void()> onComplete);
    // `count` free coins: free pool coins in pool order, then new ones made from the template.
    std::vector<CoinTween*> GetTweenList(int count);
    // One middle point (a new random draw each call).
    vec3 GetMidPos(int32_t typeIndex) const;
    void TweenCompleteAction(int32_t index, int32_t finalcoin, int32_t timecoin,
                             const std::function<void()>& returnAction);
    static void AddCoin(int32_t coin);

private:
    CoinTween& makeCoin();
};

}  // namespace gg

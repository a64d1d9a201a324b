/*
 * Launches coins from a reused pool and pays their value into the wallet as they land. A launch
 * takes free coins, draws a middle point for each and hands each a landing callback that does the
 * paying; the credited variant passes an empty one, so it is the call to use when the wallet
 * already holds the reward. A coin counts as free while its object is switched off, which
 * CoinTween does at the end of its fade, so overlapping bursts get different coins and the pool
 * grows as needed.
 */
#include "game/economy/coin_tween_panel.h"

#include <stdexcept>
#include <string>

#include "game/economy/coin_manager.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

GG_REGISTER(CoinTweenPanel, UIPanel, "CoinTweenPanel") {
    t.field("coinTweenTemplate", &CoinTweenPanel::coinTweenTemplate);
}

namespace {
SceneObject& child(SceneObject& panel, const char* name) {
    SceneObject* c = panel.findChild(name);
    if (!c) throw std::runtime_error("CoinTweenPanel on '" + panel.path() + "': no child '" + name + "'");
    return *c;
}

void checkAmount(const CoinTweenPanel& panel, int32_t amount) {
    // Zero passes: the coins fly and pay nothing.
    if (amount < 0)
        throw std::invalid_argument("CoinTweenPanel on '" + panel.object().path() + "': a reward of " +
                                    std::to_string(amount) + " coins would take coins away");
}
}  // namespace

void CoinTweenPanel::created() {
    UIPanel::created();
    coinTweens.clear();
    // The search takes in hidden coins too, since free coins are switched off.
    for (CoinTween* c : object().getComponentsInChildren<CoinTween>(true)) coinTweens.emplace_back(c);
    tweenParentTrans = Ref<SceneObject>(&child(object(), kCoinsName));
    midTrans = Ref<SceneObject>(&child(object(), kMidName));
    if (Canvas* canvas = object().getComponentInParent<Canvas>()) canvasRenderMode = canvas->renderMode;
}

void CoinTweenPanel::ShowCoins(const vec3& startPos, SceneObject* targetTrans, int32_t coinAmount,
                               int32_t type, std::function<void()> onComplete) {
    checkAmount(*this, coinAmount);
    const std::vector<CoinTween*> list = GetTweenList(kBurstSize);
    const int32_t n = static_cast<int32_t>(list.size());
    // 305 coins over 20 give 15 each, and coin 0 brings 15 + 5 = 20: 19 x 15 + 20 = 305. A reward
    // of 7 gives 0 each, and coin 0 brings all 7.
    const int32_t timecoin = coinAmount / n;
    const int32_t finalcoin = timecoin + coinAmount % n;
    Ref<CoinTweenPanel> self(this);
    for (int32_t i = 0; i < n; ++i) {
        const vec3 mid = GetMidPos(type);
        list[static_cast<size_t>(i)]->Move(
            i, startPos, mid, targetTrans, -1, [self, i, finalcoin, timecoin, onComplete] {
                if (self) self->TweenCompleteAction(i, finalcoin, timecoin, onComplete);
            });
    }
}

void CoinTweenPanel::ShowCreditedCoins(const vec3& startPos, SceneObject* targetTrans, int32_t type) {
    const std::vector<CoinTween*> list = GetTweenList(kBurstSize);
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->Move(static_cast<int32_t>(i), startPos, GetMidPos(type), targetTrans, -1, [] {});
}

void CoinTweenPanel::ShowSingleCoin(const vec3& startPos, SceneObject* targetTrans, int32_t coinAmount,
                                    int32_t type, int32_t acce, std::function<void()> onComplete) {
    checkAmount(*this, coinAmount);
    CoinTween* coin = GetTweenList(1).front();
    coin->Move(0, startPos, GetMidPos(type), targetTrans, acce, [coinAmount, onComplete] {
        AddCoin(coinAmount);
        if (onComplete) onComplete();
    });
}

// The coins handed out are not reserved: they stay free until Move switches them on, so launch
// them before asking for more.
std::vector<CoinTween*> CoinTweenPanel::GetTweenList(int count) {
    std::vector<CoinTween*> out;
    // New coins are made only after this loop, because makeCoin appends to the vector being walked
    // here.
    for (const Ref<CoinTween>& c : coinTweens) {
        if (static_cast<int>(out.size()) >= count) break;
        if (c && !c->object().activeSelf()) out.push_back(c.get());
    }
    while (static_cast<int>(out.size()) < count) out.push_back(&makeCoin());
    return out;
}

CoinTween& CoinTweenPanel::makeCoin() {
    SceneObject* parent = tweenParentTrans.get();
    if (!parent)
        throw std::runtime_error("CoinTweenPanel on '" + object().path() + "': the child 'Coins' is gone");
    SceneObject& made = world().instantiate(coinTweenTemplate, parent);
    CoinTween* coin = made.getComponent<CoinTween>();
    if (!coin) {
        // Removes the unusable copy, so a wrong template leaves no stray object under the parent.
        world().destroyNow(made);
        throw std::runtime_error("CoinTweenPanel on '" + object().path() + "': the coin template '" +
                                 coinTweenTemplate.path + "' has no CoinTween on its root");
    }
    coinTweens.emplace_back(coin);
    return *coin;
}

vec3 CoinTweenPanel::GetMidPos(int32_t typeIndex) const {
    const SceneObject* mid = midTrans.get();
    if (!mid)
        throw std::runtime_error("CoinTweenPanel on '" + object().path() + "': the child 'Mid' is gone");
    vec3 offset(0.0f);
    // Types 1, 2, 4 and 5 draw y from bounds that go no higher than 0, while type 3 spans both
    // sides of "Mid". Type 1 alone draws a fractional x; the others move in whole steps.
    switch (typeIndex) {
        case 1:
            offset = {Random::range(1.5f, -1.5f), static_cast<float>(Random::range(-2, 0)), 0};
            break;
        case 2:
            offset = {static_cast<float>(Random::range(3, -3)), static_cast<float>(Random::range(-3, 0)), 0};
            break;
        case 3:
            offset = {static_cast<float>(Random::range(6, -6)), static_cast<float>(Random::range(-3, 3)), 0};
            break;
        case 4:
            offset = {static_cast<float>(Random::range(6, -6)), static_cast<float>(Random::range(-3, 0)), 0};
            break;
        case 5:
            offset = {static_cast<float>(Random::range(7, -6)), static_cast<float>(Random::range(-8, 0)), 0};
            break;
        default:
            return mid->position();
    }
    // Camera-space canvases are in world units; the others count pixels.
    const float unit = canvasRenderMode == CanvasRenderMode::ScreenCamera ? 1.0f : 100.0f;
    // A y of -2 shifts the point by 2 units on a camera-space canvas and by 200 pixels on the
    // others.
    return mid->position() + offset * unit;
}

void CoinTweenPanel::TweenCompleteAction(int32_t index, int32_t finalcoin, int32_t timecoin,
                                         const std::function<void()>& returnAction) {
    // Coin 0 is the slowest, so its landing closes the burst. Paying comes first so that the
    // callback runs after the last share is added.
    if (index == 0) {
        AddCoin(finalcoin);
        if (returnAction) returnAction();
    } else {
        AddCoin(timecoin);
    }
}

void CoinTweenPanel::AddCoin(int32_t coin) {
    // The total is read at each landing, not at launch, so payments from overlapping bursts add
    // up.
    CoinManager::SetCoin(CoinManager::Coin() + coin);
}

}  // namespace gg

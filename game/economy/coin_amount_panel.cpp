/*
 * Keeps a coin label and its icon in step with the wallet. Creation looks up both widgets and
 * throws if either is absent, then subscribes to wallet changes. Each change either sets the label
 * at once or starts a count-up that the per-frame step carries to the new amount.
 */
#include "game/economy/coin_amount_panel.h"

#include <stdexcept>

#include "game/economy/coin_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/tween/scene_tweens.h"

namespace gg {

GG_REGISTER(CoinAmountPanel, UIPanel, "CoinAmountPanel") {
    t.method("UpdateCoinText", &CoinAmountPanel::UpdateCoinText);
}

namespace {
template <class T>
T* at(SceneObject& panel, const char* path, const char* what) {
    SceneObject* o = panel.findPath(path);
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c)
        throw std::runtime_error("CoinAmountPanel on '" + panel.path() + "': no " + what + " at '" + path +
                                 "'");
    return c;
}
}  // namespace

void CoinAmountPanel::created() {
    UIPanel::created();
    coinText = Ref<UiText>(at<UiText>(object(), kTextPath, "text label"));
    coinImg = Ref<UiImage>(at<UiImage>(object(), kIconPath, "image"));
    // Registering calls the handler at once, so the label must already be bound, or the first
    // amount would be dropped.
    CoinManager::OnCoinChanged(this, &CoinAmountPanel::UpdateCoinText);
}

void CoinAmountPanel::UpdateCoinText(std::string coin) {
    UiText* t = coinText.get();
    if (!t) return;
    const mpz_class now = CoinManager::Coin();
    // Only a plain rise of the wallet counts up; the first show, a fall or a text that is not the
    // wallet's (a damaged save's) shows at once.
    if (shown_ < 0 || now <= shown_ || coin != CoinManager::BigToString(now) || !object().isShown()) {
        shown_ = now;
        // Cancels a running count-up, which would otherwise overwrite this text on the next frame.
        counted_ = -1;
        t->setText(std::move(coin));
        return;
    }
    // During a count-up this is the amount reached so far, so a second rise continues from there
    // without a jump.
    from_ = shown_;
    to_ = now;
    finalText_ = std::move(coin);
    counted_ = 0;
    punch();
}

void CoinAmountPanel::everyFrame() {
    if (counted_ < 0) return;
    UiText* t = coinText.get();
    counted_ += world().time().unscaledDeltaTime;
    if (!t || counted_ >= kCountUpSeconds) {
        counted_ = -1;
        shown_ = to_;
        if (t) t->setText(finalText_);
        return;
    }
    const double k = counted_ / kCountUpSeconds;
    // Multiplying before dividing keeps small rises moving in whole coins: 600 to 100600 at 0.1 s
    // gives 100000 * 250 / 1000 = 25000, shown as 25.6K.
    const mpz_class step = mpz_class((to_ - from_) * static_cast<long>(k * 1000)) / 1000;
    shown_ = from_ + step;
    t->setText(CoinManager::BigToString(shown_));
}

void CoinAmountPanel::punch() {
    UiImage* icon = coinImg.get();
    if (!icon) return;
    SceneObject& o = icon->object();
    // An earlier punch still running would compete for the same scale.
    killTweens(o);
    o.setLocalScale(vec3(kPunchScale, kPunchScale, 1));
    play(tweenScale(o, vec3(1), 0.3f).ease(Ease::OutQuad).unscaled());
}

}  // namespace gg

/*
 * Turns a flying coin's picture and draws fading copies behind it. The copies are built once; each
 * frame then records the coin's position in a short history and places the copies at older entries
 * of it. Whether the coin is in flight is read from the CoinTween on the same object: progress
 * below 1 means flying, and after that the copies are hidden and the picture goes back to frame 0.
 * Switching the coin on clears the history, so a reused coin does not start with its last trail.
 */
#include "game/economy/coin_spin.h"

#include <cmath>

#include "game/economy/coin_tween.h"
#include "game/framework/game_namespace.h"
#include "game/services/icon_art.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

GG_REGISTER(CoinSpin, Behaviour, "CoinSpin") {
    t.field("turnsPerSecond", &CoinSpin::turnsPerSecond)
        .field("trailLength", &CoinSpin::trailLength)
        .field("pictureSize", &CoinSpin::pictureSize);
}

namespace {
constexpr int kStepsBetweenGhosts = 2;  // frames of path between two trail coins
}

void CoinSpin::created() {
    image_ = Ref<UiImage>(getComponent<UiImage>());
    tween_ = Ref<CoinTween>(getComponent<CoinTween>());
    const vec2 size = image_ ? image_->uiRect().size() : vec2(56.0f);
    for (int i = 0; i < trailLength; ++i) {
        SceneObject& ghost = world().createObject("Trail" + std::to_string(i), &object());
        UiRect& r = ghost.addComponent<UiRect>();
        // Each copy is smaller and fainter than the one before: with four, the scales are 0.8,
        // 0.68, 0.56 and 0.44 and the opacities 0.45, 0.35, 0.25 and 0.15.
        const float shrink = 0.8f - 0.12f * static_cast<float>(i);
        r.sizeDelta = size * shrink;
        UiImage& img = ghost.addComponent<UiImage>();
        img.raycastTarget = false;
        img.setSprite(IconArt::Draw(Icon::Coin, pictureSize));
        img.setColor({1, 1, 1, 0.45f - 0.1f * static_cast<float>(i)});
        ghost.setActive(false);
        trail_.emplace_back(&img);
    }
}

void CoinSpin::switchedOn() {
    path_.clear();
    turned_ = 0;
    // With a forward turn no frame equals -1, so the next update sets a picture.
    frame_ = -1;
    showTrail(false);
}

void CoinSpin::everyFrame() {
    const CoinTween* t = tween_.get();
    const bool flying = t && t->tweenTimer < 1;
    turned_ += world().time().deltaTime * turnsPerSecond;
    const int frame =
        static_cast<int>(std::floor(turned_ * IconArt::kCoinSpinFrames)) % IconArt::kCoinSpinFrames;
    if (UiImage* img = image_.get(); img && frame != frame_) {
        frame_ = frame;
        img->setSprite(framePicture(flying ? frame : 0));
    }
    path_.push_front(object().position());
    // With the defaults, 4 x 2 + 1 = 9 positions are kept: entry 0 is the coin now, and the copies
    // read entries 2, 4, 6 and 8.
    const size_t keep = static_cast<size_t>(trailLength * kStepsBetweenGhosts + 1);
    while (path_.size() > keep) path_.pop_back();
    showTrail(flying);
}

const std::shared_ptr<const Sprite>& CoinSpin::framePicture(int frame) {
    if (framesSize_ != pictureSize) {
        frames_ = {};
        framesSize_ = pictureSize;
    }
    // The remainder keeps the sign of its left side, so the second step brings a backward turn's
    // -1 to the last frame.
    const int f = ((frame % IconArt::kCoinSpinFrames) + IconArt::kCoinSpinFrames) % IconArt::kCoinSpinFrames;
    auto& picture = frames_[static_cast<size_t>(f)];
    if (!picture) picture = IconArt::CoinSpin(f, pictureSize);
    return picture;
}

void CoinSpin::showTrail(bool flying) {
    for (size_t i = 0; i < trail_.size(); ++i) {
        UiImage* ghost = trail_[i].get();
        if (!ghost) continue;
        const size_t at = (i + 1) * kStepsBetweenGhosts;
        // Early in a flight the history is short, so the copies appear one by one: the first needs
        // three recorded positions.
        const bool show = flying && at < path_.size();
        ghost->object().setActive(show);
        if (show) ghost->object().setPosition(path_[at]);
    }
}

}  // namespace gallop

// CoinSpin: the look of a flying coin. It turns the coin's picture through the spinning frames of
// the icon set and leaves a short trail of fading coins along the way it came; once the coin has
// landed the trail is gone. It only draws: the flight and the credit belong to CoinTween.
#pragma once
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/services/icon_art.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_image.h"

namespace gallop {

class CoinTween;

class CoinSpin : public Behaviour {
public:
    float turnsPerSecond = 1.6f;
    int trailLength = 4;   // fading coins behind the flying one
    int pictureSize = 64;  // pixels of each frame

    void created() override;
    void switchedOn() override;
    void everyFrame() override;

private:
    Ref<UiImage> image_;
    Ref<CoinTween> tween_;
    std::vector<Ref<UiImage>> trail_;
    std::deque<vec3> path_;  // the coin's latest positions, newest first
    float turned_ = 0;
    int frame_ = -1;
    // The spin's pictures, fetched on first need, at the size they were fetched for.
    std::array<std::shared_ptr<const Sprite>, IconArt::kCoinSpinFrames> frames_;
    int framesSize_ = 0;
    const std::shared_ptr<const Sprite>& framePicture(int frame);
    void showTrail(bool flying);
};

}  // namespace gallop

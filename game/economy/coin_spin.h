// CoinSpin: the look of a flying coin. It turns the coin's picture through the spinning frames of
// the icon set and leaves a short trail of fading coins along the way it came; once the coin has
// landed the trail is gone. It only draws: the flight and the credit belong to CoinTween.
#pragma once
#include <deque>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_image.h"

namespace gg {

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
    void showTrail(bool flying);
};

}  // namespace gg

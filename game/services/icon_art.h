// IconArt: the game's icon set, drawn in code in the style of the shop's item pictures (flat pastel
// shapes, smooth edges): coins (also turning, frame by frame), the gift box, stars, the tick, the
// sound and vibration switches, close, video, lock, retry, next and rate. Every screen takes its
// icons from here. IconImage puts one on the image of its object by name.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"

namespace gallop {

enum class Icon {
    Coin,
    Gift,
    StarFilled,
    StarEmpty,
    Tick,
    SpeakerOn,
    SpeakerOff,
    VibrationOn,
    VibrationOff,
    Close,
    Video,
    Lock,
    Retry,
    Next,
    Rate,
};

class IconArt {
public:
    static constexpr int kCoinSpinFrames = 8;

    // The icon, `size` pixels along each side: painted once per process, one sprite per World (see
    // ArtCache).
    static std::shared_ptr<const Sprite> Draw(Icon icon, int size = 96);
    // The coin turned about its upright axis: frame 0 faces the viewer, the frames go round once.
    static std::shared_ptr<const Sprite> CoinSpin(int frame, int size = 64);
    // The same pictures painted afresh, for tests and benchmarks of the painting itself.
    static std::shared_ptr<Texture> Paint(Icon icon, int size = 96);
    static std::shared_ptr<Texture> PaintCoinSpin(int frame, int size = 64);
    static std::optional<Icon> FromName(std::string_view name);
    static std::string_view Name(Icon icon);
};

// Gives the UiImage on its object the named icon at its creation, unless the content set a sprite.
class IconImage : public Behaviour {
public:
    std::string icon;
    int pictureSize = 96;

    void created() override;
};

}  // namespace gallop

// IconArt: the game's icon set, drawn in code in the style of the shop's item pictures (flat pastel
// shapes, smooth edges): coins (also turning, frame by frame), the gift box, stars, the tick, the
// sound and vibration switches, close, video, lock, retry, next and rate. Every screen takes its
// icons from here. IconImage puts one on the image of its object by name.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"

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

    // The icon, `size` pixels along each side; the same icon and size give the same sprite.
    static std::shared_ptr<const Sprite> Draw(Icon icon, int size = 96);
    // The coin turned about its upright axis: frame 0 faces the viewer, the frames go round once.
    static std::shared_ptr<const Sprite> CoinSpin(int frame, int size = 64);
    static std::optional<Icon> FromName(std::string_view name);
    static std::string_view Name(Icon icon);

    // Painting costs a few milliseconds an icon; the pictures never change, so the game paints each
    // icon and size once.
    struct Shared {
        std::map<std::pair<int, int>, std::shared_ptr<const Sprite>> pictures;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }
};

// Gives the UiImage on its object the named icon at its creation, unless the content set a sprite.
class IconImage : public Behaviour {
public:
    std::string icon;
    int pictureSize = 96;

    void created() override;
};

}  // namespace gallop

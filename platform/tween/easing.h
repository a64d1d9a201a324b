// Easing curves of the tween engine: the standard set, evaluated on progress 0..1, and their names as
// data files write them.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gg {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress at t. Every curve gives exactly 0 at t <= 0 and 1 at t >= 1; the Back and Elastic
// curves leave 0..1 in between.
float applyEase(Ease ease, float t);

std::string_view easeName(Ease ease);

// Looks an easing up by name, ignoring case ("OutBack", "outback").
std::optional<Ease> parseEase(std::string_view name);

// An easing name in a data file that names no curve.
class EaseNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// As parseEase, but an unknown name throws EaseNameError naming `where` (the file and the place in it).
Ease easeFromName(std::string_view name, std::string_view where);

}  // namespace gg

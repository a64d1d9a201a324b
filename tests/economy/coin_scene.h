// The coin screens as the game ships them (the coin counter and the coin fly panel from assets/UI)
// under a UI root with the panel registry, for the coin flight tests.
#pragma once
#include <string>

namespace gg::testing {

inline std::string coinUi(const std::string& more = "") {
    return R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiRect"}, {"type": "UIManager"}],
               "children": [{"template": "UI/CoinAmountPanel"}, {"template": "UI/CoinTweenPanel"})" +
           more + "]}";
}

}  // namespace gg::testing

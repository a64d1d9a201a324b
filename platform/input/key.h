// Keys by name, as the input script and the window's device source name them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gg {

// The keys read best as a table.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Tab, Backspace, Left, Right, Up, Down, LeftShift, RightShift, LeftControl,
    RightControl, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// "A".."Z", "0".."9", "Space", "Escape", "Return", "Tab", "Backspace", "Left", "Right", "Up", "Down",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "F1".."F12"; letters in either case.
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key key);

}  // namespace gg

/*
 * Maps keys to their script names and back through one table indexed by the numeric value of Key.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace gg {

namespace {
// Entries stand in the order of the enum, so a key added there needs its name at the same position
// here. A forgotten one would leave a null pointer at the end.
const std::array<const char*, static_cast<size_t>(Key::Count)> kNames = {
    "A",     "B",     "C",      "D",         "E",          "F",           "G",
    "H",     "I",     "J",      "K",         "L",          "M",           "N",
    "O",     "P",     "Q",      "R",         "S",          "T",           "U",
    "V",     "W",     "X",      "Y",         "Z",          "0",           "1",
    "2",     "3",     "4",      "5",         "6",          "7",           "8",
    "9",     "Space", "Escape", "Return",    "Tab",        "Backspace",   "Left",
    "Right", "Up",    "Down",   "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1",    "F2",    "F3",     "F4",        "F5",         "F6",          "F7",
    "F8",    "F9",    "F10",    "F11",       "F12"};
}

std::optional<Key> keyFromName(std::string_view name) {
    // Relies on A to Z being the first enum values: 'q' becomes 'Q' - 'A' = 16, which is Key::Q.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return static_cast<Key>(std::toupper(static_cast<unsigned char>(name[0])) - 'A');
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

std::string keyName(Key key) {
    // at() throws std::out_of_range for Key::Count, which has no name.
    return kNames.at(static_cast<size_t>(key));
}

}  // namespace gg

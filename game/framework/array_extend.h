// ArrayExtend: turns an array (a C array, a vector or any other range) into a new list with the same
// elements in the same order.
#pragma once
#include <ranges>
#include <vector>

#include "game/framework/game_namespace.h"

namespace gallop {

class ArrayExtend {
public:
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ChangeToList(const R& ts) {
        return std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(ts), std::ranges::end(ts));
    }
};

}  // namespace gallop

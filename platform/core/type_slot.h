// A small dense number for each type, counted per family, so that a table keyed by type is a vector
// indexed by it: the World's services and the game's state are reached every frame, and a lookup by
// std::type_index compares type names.
#pragma once
#include <atomic>
#include <cstddef>

namespace gg {

template <class Family>
class TypeSlots {
public:
    template <class T>
    static std::size_t of() {
        static const std::size_t slot = next_.fetch_add(1, std::memory_order_relaxed);
        return slot;
    }

private:
    static inline std::atomic<std::size_t> next_{0};
};

}  // namespace gg

// Gives the C allocator's free pages back to the system once the game has freed a lot (a level left,
// a scene loaded, the driver's shader compilations done). glibc keeps freed memory inside its heaps
// for reuse and returns only the top of a heap by itself, so what a level change frees in the middle
// stays resident until it is trimmed. A check is cheap; a trim walks the free lists (well under a
// millisecond for the game's heap). Where the allocator is not glibc's it does nothing.
#pragma once
#include <cstddef>

namespace gg {

class HeapTrimmer {
public:
    // Trims when the allocator holds `threshold` more free bytes than just after the last trim.
    explicit HeapTrimmer(std::size_t threshold = std::size_t{1} << 20) : threshold_(threshold) {}

    // Trims when enough was freed since the last trim; true when it did.
    bool check();
    // Trims now.
    void trim();

private:
    std::size_t threshold_;
    std::size_t freeAfterTrim_ = 0;
};

}  // namespace gg

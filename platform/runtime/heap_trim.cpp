#include "platform/runtime/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gg {

namespace {
// Bytes in free chunks held by the allocator (every arena).
std::size_t freeBytes() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}
}  // namespace

void HeapTrimmer::trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // Trimmed pages stay free chunks in the allocator's count: measure from here.
    freeAfterTrim_ = freeBytes();
}

bool HeapTrimmer::check() {
    const std::size_t now = freeBytes();
    if (now < freeAfterTrim_) freeAfterTrim_ = now;  // reused since: count new frees from the lower mark
    if (now - freeAfterTrim_ < threshold_) return false;
    trim();
    return true;
}

}  // namespace gg

/*
 * Stacks automatic slots downwards: y is 0, then 50, then 100.
 */
#include "platform/ui/overlay.h"

namespace gg {

Rect Overlay::nextSlot() {
    const Rect r{0, nextY_, kAutoWidth, kAutoHeight};
    nextY_ += kAutoHeight;
    return r;
}

}  // namespace gg

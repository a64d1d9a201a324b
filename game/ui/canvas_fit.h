// CanvasFit: keeps a screen canvas's whole reference rectangle on every screen shape. On a screen
// narrower than the reference (tall phones at 9:19.5 and 9:21, narrow windows) it scales by width,
// so layouts keep their side margins and gain height; on a wider one it scales by height, so
// nothing leaves the top or bottom. At the reference shape either way gives the same scale.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class CanvasFit : public Behaviour {
public:
    void created() override { fit(); }
    void everyFrame() override { fit(); }

    // The canvas's match for a screen of this size: 0 (by width) or 1 (by height).
    static float MatchFor(int screenWidth, int screenHeight, float referenceWidth, float referenceHeight);

private:
    void fit();
};

}  // namespace gg

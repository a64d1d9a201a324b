// SetPropertyUtilityExt: the change guards of property setters. Each stores the new value only when it
// differs from the current one and says whether it did, so a setter marks its element for a redraw
// only on a real change.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/math.h"

namespace gallop {

class SetPropertyUtilityExt {
public:
    // Differs when any of r, g, b, a differs (exact comparison).
    static bool SetColor(Color& currentValue, const Color& newValue) {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }
    // For references and handles: two nones are equal; otherwise the type's own equality decides
    // (identity for pointers and shared pointers).
    template <class T>
    static bool SetClass(T& currentValue, const T& newValue) {
        if (currentValue == newValue) return false;
        currentValue = newValue;
        return true;
    }
    // For plain values, by their equality.
    template <class T>
    static bool SetStruct(T& currentValue, const T& newValue) {
        if (currentValue == newValue) return false;
        currentValue = newValue;
        return true;
    }
};

}  // namespace gallop

/*
 * Builds the error for a missing member, with a two-frame trace: the member, then the given place.
 */
#include "platform/device/platform_bridge.h"

namespace gg {

BridgeError noSuchMember(std::string_view className, std::string_view signature, std::string_view where) {
    std::string cls(className), sig(signature);
    return BridgeError(cls + " has no member " + sig,
                       "    at " + cls + "." + sig + "\n    at " + std::string(where));
}

}  // namespace gg

/*
 * Both lookups scan by exact name and return the first match; the loader uses -1 to refuse
 * duplicates and to report unknown names.
 */
#include "platform/anim/controller_data.h"

namespace gg {

int ControllerData::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int ControllerData::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace gg

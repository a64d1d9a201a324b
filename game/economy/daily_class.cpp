/*
 * Registers the text names of the day states with their numbers.
 */
#include "game/economy/daily_class.h"

#include "platform/core/field_codec.h"

namespace gg {

GG_ENUM(DailyRewradState, {"Lock", 0}, {"Got", 1}, {"ToGet", 2});

}  // namespace gg

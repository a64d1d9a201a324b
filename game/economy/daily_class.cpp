/*
 * Pairs each sign-in day state with a text name and number.
 */
#include "game/economy/daily_class.h"

#include "game/framework/game_namespace.h"
#include "platform/core/field_codec.h"

namespace gallop {

GG_ENUM(DailyRewradState, {"Lock", 0}, {"Got", 1}, {"ToGet", 2});

}  // namespace gallop

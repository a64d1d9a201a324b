/*
 * Swaps the texts of the RateManager on the same object for string table entries, once, at
 * creation; the last two buttons are treated apart, since an empty caption there means hidden.
 */
#include "game/levels/rate_captions.h"

#include "game/framework/string_class.h"
#include "game/levels/required.h"
#include "game/services/rate_manager.h"
#include "platform/core/type_registry.h"

namespace gg {

namespace {

// With keepEmpty an empty text returns before the lookup, so a valid id cannot bring a hidden
// button back; without it an empty text is filled too.
void localize(std::string& text, int id, bool keepEmpty) {
    if (id == 0 || (keepEmpty && text.empty())) return;
    auto it = StringClass::stringDict.find(id);
    if (it != StringClass::stringDict.end()) text = it->second;
}

}  // namespace

void RateCaptions::created() {
    RateManager& m = RequiredOn<RateManager>(object(), "RateManager");
    localize(m.title, titleId, false);
    localize(m.message, messageId, false);
    localize(m.rateButton, rateId, false);
    localize(m.postponeButton, postponeId, true);
    localize(m.optOutButton, optOutId, true);
}

GG_REGISTER(RateCaptions, Behaviour, "RateCaptions") {
    t.field("titleId", &RateCaptions::titleId)
        .field("messageId", &RateCaptions::messageId)
        .field("rateId", &RateCaptions::rateId)
        .field("postponeId", &RateCaptions::postponeId)
        .field("optOutId", &RateCaptions::optOutId);
}

}  // namespace gg

// RateCaptions: the rate prompt's captions in the device language. Put next to the RateManager, it
// replaces the manager's texts with the string table's at creation, before any prompt opens; an id
// of 0, an id the table lacks, or a button the content left empty (hidden) keeps the text as set.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class RateCaptions : public Behaviour {
public:
    int titleId = 0;
    int messageId = 0;
    int rateId = 0;
    int postponeId = 0;
    int optOutId = 0;

    void created() override;
};

}  // namespace gg

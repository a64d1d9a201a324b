// LanguageActive: shows its scene object only on devices whose system language is exactly `language`
// (no grouping of the Chinese variants). It decides once, at creation.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/device_info.h"

namespace gallop {

class LanguageActive : public Behaviour {
public:
    void created() override;

    SystemLanguage language = SystemLanguage::English;
};

}  // namespace gallop

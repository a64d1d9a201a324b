// DailySignUI: one day view of the sign-in panel: the reward number, a grey background while the day
// is locked and a check mark once it is collected.
#pragma once
#include "game/economy/daily_class.h"
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace gallop {

class DailySignUI : public Behaviour {
public:
    static constexpr Color kLockColor{0.5f, 0.5f, 0.5f, 1};

    DailyClass daily;
    Ref<UiImage> backImg;
    Ref<UiImage> checkImg;
    Ref<UiText> coinValueText;
    Ref<UiText> dayText;  // set by content; not written here

    void UpdateInfo(const DailyClass& day);
};

}  // namespace gallop

#include "game/economy/daily_sign_ui.h"

#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(DailySignUI, Behaviour, "DailySignUI") {
    t.field("backImg", &DailySignUI::backImg)
        .field("checkImg", &DailySignUI::checkImg)
        .field("coinValueText", &DailySignUI::coinValueText)
        .field("dayText", &DailySignUI::dayText);
}

void DailySignUI::UpdateInfo(const DailyClass& day) {
    daily = day;
    if (UiText* t = coinValueText.get()) t->setText(std::to_string(day.Reward()));
    const bool got = day.state == DailyRewradState::Got;
    if (UiImage* check = checkImg.get()) check->object().setActive(got);
    if (UiImage* back = backImg.get())
        back->setColor(day.state == DailyRewradState::Lock ? kLockColor : Color::white());
}

}  // namespace gallop

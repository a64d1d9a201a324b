// DailySignUI: one day view of the sign-in panel: the reward number, a grey background while the day
// is locked and a check mark once it is collected. Today's day stands out with a warm glow and a
// gentle bounce, and a check mark that appears on a shown panel pops in.
#pragma once
#include "game/economy/daily_class.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/tween/scene_tweens.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace gg {

class DailySignUI : public Behaviour {
public:
    static constexpr Color kLockColor{0.5f, 0.5f, 0.5f, 1};

    DailyClass daily;
    Ref<UiImage> backImg;
    Ref<UiImage> checkImg;
    Ref<UiText> coinValueText;
    Ref<UiText> dayText;  // set by content; not written here

    void UpdateInfo(const DailyClass& day);

private:
    TweenHandle bounce_;
    void highlight(bool today);
};

}  // namespace gg

/*
 * Paints one day view from a day record, entering through UpdateInfo, which may be called
 * repeatedly with the same state. It compares the new state with what the scene already shows,
 * namely the mark's active flag and the bounce handle, so animations start only on a change. A
 * missing reference skips just its own part.
 */
#include "game/economy/daily_sign_ui.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/sequence.h"

namespace gg {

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
    if (UiImage* check = checkImg.get()) {
        SceneObject& mark = check->object();
        // The old active flag must be read before setActive overwrites it; a mark that was already
        // on does not pop again.
        const bool popping = got && !mark.activeSelf() && object().isShown();
        mark.setActive(got);
        if (popping) {
            mark.setLocalScale(vec3(0.2f, 0.2f, 1));
            play(tweenScale(mark, vec3(1), 0.35f).ease(Ease::OutBack));
        }
    }
    if (UiImage* back = backImg.get())
        back->setColor(day.state == DailyRewradState::Lock ? kLockColor : Color::white());
    highlight(day.state == DailyRewradState::ToGet);
}

void DailySignUI::highlight(bool today) {
    UiImage* back = backImg.get();
    if (!back) return;
    back->shadowColor = today ? Color{1.0f, 0.78f, 0.2f, 0.85f} : Color{0.35f, 0.16f, 0.29f, 0.15f};
    back->shadowSize = today ? 22.0f : 8.0f;
    back->shadowOffset = today ? vec2(0.0f) : vec2(0.0f, -6.0f);
    back->markMeshDirty();
    SceneObject& card = back->object();
    // The handle keeps repeated updates from stacking a second endless bounce on the card.
    if (today && !bounce_.isActive()) {
        Sequence seq;
        seq.append(tweenScale(card, vec3(1.07f, 1.07f, 1), 0.45f).ease(Ease::InOutSine))
            .loops(kEndless, LoopKind::Yoyo);
        bounce_ = play(std::move(seq));
    } else if (!today && bounce_.isActive()) {
        // The kill can land mid-swing, so the scale is put back to 1.
        bounce_.kill();
        card.setLocalScale(vec3(1));
    }
}

}  // namespace gg

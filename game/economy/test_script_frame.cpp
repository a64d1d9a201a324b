// TestScript's per-frame half (the class and its set-up half are the framework's, in
// game/framework/test_script.h): the developer sample of the gold burst and the count-up.
#include <stdexcept>

#include "game/economy/add_gold_tween.h"
#include "game/economy/text_extend.h"
#include "game/framework/game_namespace.h"
#include "game/framework/test_script.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_state.h"

namespace gallop {

void TestScript::everyFrame() {
    if (!input().buttonWentDown(0)) return;
    AddGoldTween* gold = AddGoldTween::shared().addgoldtween.get();
    if (!gold) throw std::runtime_error("TestScript on '" + object().path() + "': there is no AddGoldTween");
    UiText* label = text.get();
    if (!label) throw std::runtime_error("TestScript on '" + object().path() + "': text is not set");
    gold->StartTween(rect.get(), &label->uiRect());
    TextExtend::TextChangeTween(label, kCountTarget);
    // Made once, then handed over again on every press.
    static const OnCompleteEventHandler done = [] { Log::info("执行完毕"); };
    TextExtend::OnComplete(label, done);
}

}  // namespace gallop

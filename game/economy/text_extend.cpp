#include "game/economy/text_extend.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace gallop {

int64_t TextExtend::shown(const UiText& text) {
    int64_t v = 0;
    const std::string& s = text.text;
    const char* first = s.data() + (!s.empty() && s[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::runtime_error("TextExtend: the label '" + text.object().path() + "' shows '" + s +
                                 "', which is not a whole number to count from");
    return v;
}

UiText* TextExtend::TextChangeTween(UiText* text, int32_t value) {
    if (!text) throw std::runtime_error("TextExtend.TextChangeTween: the text label is missing");
    if (shown(*text) == value) return text;
    shared().temptext = value;
    text->stopAllRoutines();
    text->startRoutine(kRoutineName, ChangeGoldText(text));
    return text;
}

UiText* TextExtend::OnComplete(UiText* text, OnCompleteEventHandler onCompleteEventHandler) {
    shared().oncomplete = std::move(onCompleteEventHandler);
    return text;
}

Routine TextExtend::ChangeGoldText(UiText* label) {
    // The routine lives on the label and ends with it, so the pointer stays valid while it runs.
    int64_t now = shown(*label);
    const int64_t diff = static_cast<int64_t>(shared().temptext) - now;
    if (diff != 0) {
        const int64_t size = std::llabs(diff);
        const int64_t step = size >= kMaxSteps ? size / kMaxSteps : 2;
        const bool up = diff > 0;
        co_await seconds(kStepSeconds);
        for (int visible = 0;;) {
            now += up ? step : -step;
            // The target is read afresh: a count started on another label retargets this one.
            if (up ? now >= shared().temptext : now <= shared().temptext) break;
            label->setText(std::to_string(now));
            if (++visible >= kMaxSteps) break;
            co_await seconds(kStepSeconds);
        }
    }
    label->setText(std::to_string(shared().temptext));
    if (shared().oncomplete) {
        // Cleared before the call, so a callback that sets the next completion keeps it.
        OnCompleteEventHandler done = std::move(shared().oncomplete);
        shared().oncomplete = nullptr;
        done();
    }
}

}  // namespace gallop

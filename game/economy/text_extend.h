// TextExtend: counts the number shown in a text label up or down to a new value in steps of 0.02
// seconds of game time (at most 50 visible steps, so about a second for any difference of 50 or more),
// as a timed routine "ChangeGoldText" on the label. The target and the completion callback are
// class-wide, so one count runs at a time.
#pragma once
#include <cstdint>
#include <functional>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_text.h"

namespace gallop {

using OnCompleteEventHandler = std::function<void()>;

class TextExtend {
public:
    static constexpr const char* kRoutineName = "ChangeGoldText";
    static constexpr double kStepSeconds = 0.02;
    static constexpr int kMaxSteps = 50;

    struct Shared {
        OnCompleteEventHandler oncomplete;
        int32_t temptext = 0;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

    // Starts a count to `value` unless the label shows it already (then nothing happens, and the
    // completion callback stays set). Stops every routine running on the label first. Throws
    // std::runtime_error naming the label when its text is not a whole number.
    static UiText* TextChangeTween(UiText* text, int32_t value);
    static UiText* OnComplete(UiText* text, OnCompleteEventHandler onCompleteEventHandler);
    static Routine ChangeGoldText(UiText* text);

private:
    static int64_t shown(const UiText& text);
};

}  // namespace gallop

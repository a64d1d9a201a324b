/*
 * Keeps a text label in step with the level number, holding a change back while the run's phase is
 * Ended. The number event either shows the value or parks it in waiting_, and the level-shown
 * signal later releases it.
 */
#include "game/levels/level_number_text.h"

#include "game/framework/game_namespace.h"
#include "game/levels/level_manager.h"
#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/levels/string_text.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace gallop {

void LevelNumberText::created() {
    LevelManager::OnLevelNumberChanged(
        [this](const std::string& n) {
            if (RunSignals::Current().phase == RunPhase::Ended)
                waiting_ = n;
            else
                Show(n);
        },
        this);
    // An empty waiting_ means nothing is parked, so a plain reload leaves the label alone.
    RunSignals::shared().OnLevelShown.add(
        [this] {
            if (waiting_.empty()) return;
            Show(waiting_);
            waiting_.clear();
        },
        this);
}

// The default format with caption "Level" and number 7 gives "Level 7"; a format without "{0}"
// gets the number appended.
void LevelNumberText::Show(const std::string& number) {
    std::string text = format;
    if (const size_t at = text.find("{caption}"); at != std::string::npos)
        text.replace(at, 9, LocalizedString(captionId, "Level"));
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, number);
    else
        text += number;
    RequiredOn<UiText>(object(), "UiText").setText(text);
}

GG_REGISTER(LevelNumberText, Behaviour, "LevelNumberText") {
    t.field("captionId", &LevelNumberText::captionId).field("format", &LevelNumberText::format);
}

}  // namespace gallop

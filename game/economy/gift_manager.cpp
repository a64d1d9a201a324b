/*
 * Runs the free gift's cycle of countdown, ready state and claim. beforeFirstFrame loads the
 * stored state and starts the UpDateGift routine, which refreshes the label through UpdateTimer
 * until the time has run out. OnGiftBtnClick saves the claim together with the reward staged by
 * the callback, then picks the next countdown length and restarts the routine. The preference
 * store holds the lasting state, and the fields are working copies of it.
 */
#include "game/economy/gift_manager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "game/ui/string_caption.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/wall_clock.h"
#include "platform/runtime/engine.h"

namespace gg {

// The routine's registered name must stay equal to kRoutine, which is the name used to start and
// stop it.
GG_REGISTER(GiftManager, ManagerBase, "GiftManager") {
    t.field("btnTween", &GiftManager::btnTween)
        .field("timerTxts", &GiftManager::timerTxts)
        .method("OnGiftBtnClick", &GiftManager::OnGiftBtnClick)
        .routine("UpDateGift", &GiftManager::UpDateGift);
}

Event<> GiftManager::OnCountDownCompleteEvent;
std::function<void()> GiftManager::OnGiftBtnClickEvent;
std::function<void(SaveTransaction&)> GiftManager::OnGiftClaimSave;

void GiftManager::ResetStatics() {
    OnCountDownCompleteEvent.clear();
    OnGiftBtnClickEvent = nullptr;
    OnGiftClaimSave = nullptr;
}

namespace {
// The tick count is kept as decimal text, the form elapsedSeconds parses back.
std::string nowText() {
    return std::to_string(WallClock::nowTicks());
}
}  // namespace

// The start ticks are written first because the routine reads them, and an empty value would count
// as damaged. With no stored flag the gift is ready, so a first start shows the ready label while
// the routine still counts its 1800 seconds.
void GiftManager::beforeFirstFrame() {
    PrefStore& p = prefs();
    if (!p.hasKey(kLastTicksKey)) p.setString(kLastTicksKey, nowText());
    isGiftReady = p.getInt(kReadyKey, 1) == 1;
    showHour = p.getInt(kShowHourKey, 0) == 1;
    currentTargetSeconds = GetCurrentCoundDownTarget();
    startRoutine(kRoutine);
}

// The count includes the claim just saved: the first claim makes it 1 and starts 30 minutes, the
// second 2 hours, the third 4, and later ones 8. It reads the store, so a claim must be committed
// before this is called.
int32_t GiftManager::GetCurrentCoundDownTarget() {
    switch (prefs().getInt(kCountKey, 0)) {
        case 0:
        case 1:
            return 1800;
        case 2:
            // Saved with the claim that reached count 2; written here for a store that has the count
            // but not the switch.
            if (prefs().getInt(kShowHourKey, 0) != 1) prefs().setInt(kShowHourKey, 1);
            showHour = true;
            return 7200;
        case 3:
            return 14400;
        default:
            return 28800;
    }
}

// The whole text must be a number; trailing characters are rejected as well as an empty value.
// UpDateGift turns the missing result into no time remaining, so damaged data makes the gift ready
// instead of blocking it.
std::optional<double> GiftManager::elapsedSeconds() {
    const std::string stored = prefs().getString(kLastTicksKey);
    int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    if (stored.empty() || ec != std::errc() || end != stored.data() + stored.size()) {
        Log::error(std::string("GiftManager: the stored countdown start under '") + kLastTicksKey +
                   "' is not a tick count ('" + stored + "'); the countdown counts as run out");
        return std::nullopt;
    }
    return static_cast<double>(WallClock::nowTicks() - ticks) /
           static_cast<double>(WallClock::kTicksPerSecond);
}

Routine GiftManager::UpDateGift() {
    for (;;) {
        const std::optional<double> elapsed = elapsedSeconds();
        const double remaining = elapsed ? currentTargetSeconds - *elapsed : 0;
        if (remaining <= 0) {
            // Handlers run before the ready flag is set and saved below, so they should not rely
            // on it. UpdateTimer comes last because it chooses the ready label by that flag.
            if (OnCountDownCompleteEvent.hasHandlers()) OnCountDownCompleteEvent.raise();
            isGiftReady = true;
            prefs().setInt(kReadyKey, 1);
            UpdateTimer(0);
            co_return;
        }
        UpdateTimer(remaining);
        co_await seconds(1);
    }
}

// Rounding to milliseconds first keeps a value such as 1799.9999999 from showing as 29:59; it
// gives 30:00. 7199.6 gives 01:59:59 with hours and 59:59 without, since the minutes wrap at 60.
std::string GiftManager::TimerText(double timeValue, bool withHours) {
    // A time span to the nearest millisecond, then its hours (0 to 23), minutes and whole seconds.
    const long long ms = std::llround(timeValue * 1000);
    const long long total = ms / 1000;
    const long long h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    char buf[32];
    if (withHours)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
    return buf;
}

// While the gift is ready the time is ignored. The routine may call this every second, so
// readyTweenPlayed limits the animation to one restart until a claim clears it.
void GiftManager::UpdateTimer(double timeValue) {
    UiText* label = timerTxts.empty() ? nullptr : timerTxts.front().get();
    if (isGiftReady) {
        if (!readyTweenPlayed) {
            readyTweenPlayed = true;
            if (AttentionTween* t = btnTween.get()) t->Restart();
        }
        // The ready label in the device language ("READY!" when the table has none).
        if (label) label->setText(StringCaption::Caption(kReadyStringId, kReadyText, "{0}"));
        return;
    }
    if (label) label->setText(TimerText(timeValue, showHour));
}

void GiftManager::OnGiftBtnClick() {
    PrefStore& p = prefs();
    // The store decides, not the field: a second click after a claim finds 0.
    isGiftReady = p.getInt(kReadyKey, 1) == 1;
    if (!isGiftReady) return;
    const int count = p.getInt(kCountKey, 0) + 1;
    SaveTransaction save("the gift claim " + std::to_string(count));
    // The count and ticks are captured by value, so the writer does not depend on this object. For
    // the second claim, count is 2 and the hours switch is saved with it.
    save.stage([count, ticks = nowText()](PrefBatch& batch) {
        batch.setInt(kReadyKey, 0);
        batch.setString(kLastTicksKey, ticks);
        batch.setInt(kCountKey, count);
        if (count == 2) batch.setInt(kShowHourKey, 1);
    });
    if (OnGiftClaimSave) OnGiftClaimSave(save);
    // Leaving here keeps the fields, the running routine and the animation as they were, so the
    // player can click again.
    if (!save.commit()) return;
    isGiftReady = false;
    currentTargetSeconds = GetCurrentCoundDownTarget();
    Log::info("count down number: " + std::to_string(count));
    // One refresh routine at a time: the one still showing "READY!" would end with this one and raise
    // the completion event a second time.
    stopRoutine(kRoutine);
    startRoutine(kRoutine);
    if (OnGiftBtnClickEvent) OnGiftBtnClickEvent();
    if (AttentionTween* t = btnTween.get()) t->Pause();
    readyTweenPlayed = false;
}

}  // namespace gg

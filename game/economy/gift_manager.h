// GiftManager: the free gift button. The first gift is ready at once; each claim starts a countdown on
// the local wall clock (30 minutes, then 2, 4 and 8 hours), kept in the preference store so that it
// runs on while the game is closed. The button shows the time left, or "READY!" with its looping
// attention animation. A claim is announced through OnGiftBtnClickEvent; the manager grants nothing
// itself, but whoever grants the reward stages it through OnGiftClaimSave, so that it is saved in the
// same commit as the claim.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/save_transaction.h"
#include "game/framework/manager_base.h"
#include "game/ui/attention_tween.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_text.h"

namespace gg {

class GiftManager : public ManagerBase {
public:
    static constexpr const char* kLastTicksKey = "LastCountDownTicks";
    static constexpr const char* kReadyKey = "GiftReadyNum";
    static constexpr const char* kCountKey = "CountDownTargetNum";
    static constexpr const char* kShowHourKey = "ShowHour";
    static constexpr const char* kRoutine = "UpDateGift";
    static constexpr const char* kReadyText = "READY!";
    static constexpr int kReadyStringId = 405;

    Ref<AttentionTween> btnTween;
    std::vector<Ref<UiText>> timerTxts;  // only the first is written
    bool showHour = false;
    bool isGiftReady = false;
    int32_t currentTargetSeconds = 0;

    static Event<> OnCountDownCompleteEvent;
    static std::function<void()> OnGiftBtnClickEvent;
    // Called during a claim, before it is saved: adds the reward to the claim's save.
    static std::function<void(SaveTransaction&)> OnGiftClaimSave;

    // The start step: the first start's ticks, the stored state, then the refresh routine.
    void beforeFirstFrame() override;
    // The countdown length for the stored claim count (count 2 also switches the hours on for good).
    int32_t GetCurrentCoundDownTarget();
    // Every second of game time: the time left, until it runs out; then the gift is ready.
    Routine UpDateGift();
    void UpdateTimer(double timeValue);
    // The claim, when the stored flag says the gift is ready: its state and its reward in one commit.
    // A failed save (logged) leaves the gift ready.
    void OnGiftBtnClick();

    // The label text for a time left in seconds: "mm:ss", or "hh:mm:ss" with hours.
    static std::string TimerText(double timeValue, bool withHours);

    // For tests and tools: no subscribers, no claim callback.
    static void ResetStatics();

private:
    bool readyTweenPlayed = false;  // the animation was restarted for the current ready period
    // Seconds since the stored start of the countdown; none (after an error line) for a damaged value.
    std::optional<double> elapsedSeconds();
};

}  // namespace gg

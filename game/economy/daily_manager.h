// DailyManager: the seven-day sign-in calendar. Each calendar day (local clock, "yyyy-MM-dd") the
// player may collect the next day of the row; a missed day starts the row over, and after the seventh
// the next day starts a new row. Before its first frame it opens the sign-in panel when there is
// something to collect. State: "LastSignDay" and the flags "Day0" to "Day6" in the preference store.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/economy/daily_class.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gg {

class DailyRewardPanel;

class DailyManager : public Behaviour {
public:
    static constexpr const char* kLastSignDayKey = "LastSignDay";
    static constexpr const char* kDayKeyPrefix = "Day";
    static constexpr int kDays = 7;

    std::string today;
    std::string yesterday;
    int32_t todayindex = 0;
    std::array<DailyClass, kDays> dailyClass{};
    Ref<DailyRewardPanel> dailyPanel;

    // Takes today's and yesterday's dates.
    void created() override;
    void beforeFirstFrame() override { CheckSign(); }

    std::string lastSignDay() const;
    bool canSignIn() const { return today != lastSignDay(); }
    // Opens the panel when a day is collectable.
    void CheckSign();
    // Rebuilds the row; true when nothing is collectable.
    bool UpdateDailyState();
    // Collects today's day and credits its reward to the coin wallet, both in one commit (nothing when
    // today is collected already, or when the save fails). Returns the reward collected, or 0.
    int32_t SignIn();
    void Init7Day();
    int32_t GetThisDayIndex();
    std::string GetYesterday() const;

    // The day before a "yyyy-MM-dd" date, in the same form. Throws std::invalid_argument for text of
    // another form.
    static std::string YesterdayOf(const std::string& date);
    static std::string DayKey(int i) { return kDayKeyPrefix + std::to_string(i); }
    static std::string LocalDate();
};

}  // namespace gg

#include "game/economy/daily_manager.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "game/economy/coin_manager.h"
#include "game/economy/daily_reward_panel.h"
#include "game/economy/save_transaction.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/wall_clock.h"
#include "platform/runtime/engine.h"

namespace gg {

GG_REGISTER(DailyManager, Behaviour, "DailyManager") {
    t.field("dailyPanel", &DailyManager::dailyPanel)
        .method("CheckSign", &DailyManager::CheckSign)
        .method("SignIn", &DailyManager::SignIn);
}

namespace {
bool isLeap(int y) {
    return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0);
}

std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

std::string DailyManager::LocalDate() {
    return WallClock::formatDate(WallClock::now());
}

void DailyManager::created() {
    today = LocalDate();
    yesterday = GetYesterday();
    dailyClass = {};
}

std::string DailyManager::lastSignDay() const {
    return prefs().getString(kLastSignDayKey, "");
}

void DailyManager::CheckSign() {
    if (UpdateDailyState()) return;
    DailyRewardPanel* panel = dailyPanel.get();
    if (!panel) throw std::runtime_error("DailyManager on '" + object().path() + "': dailyPanel is not set");
    panel->Show(this);
}

bool DailyManager::UpdateDailyState() {
    // Not signed today, and the last sign-in was not yesterday: a day was missed (or it is the first).
    if (canSignIn() && lastSignDay() != yesterday) Init7Day();
    todayindex = GetThisDayIndex();
    bool result = true;
    for (int i = 0; i < kDays; ++i) {
        DailyClass day{i, DailyRewradState::Lock};
        if (prefs().getInt(DayKey(i), 0) == 0) {
            if (i == todayindex) {
                day.state = DailyRewradState::ToGet;
                result = false;
            }
        } else {
            day.state = DailyRewradState::Got;
        }
        dailyClass[static_cast<size_t>(i)] = day;
    }
    return result;
}

int32_t DailyManager::GetThisDayIndex() {
    int first = -1;
    for (int i = 0; i < kDays && first < 0; ++i)
        if (prefs().getInt(DayKey(i), 0) == 0) first = i;
    const bool signedToday = today == lastSignDay();
    if (first < 0) {
        // All seven collected: the next day begins a new row.
        if (!signedToday) Init7Day();
        return 0;
    }
    if (signedToday) return first == 0 ? 0 : first - 1;
    return first;
}

int32_t DailyManager::SignIn() {
    // Once a day: the panel's button is off after signing, and a second call must not pay twice.
    if (!canSignIn()) return 0;
    const int32_t reward = dailyClass[static_cast<size_t>(todayindex)].Reward();
    Log::info(std::to_string(reward));
    // The day, the date and the coins are saved together: a collected day always has its coins.
    SaveTransaction save("the sign-in of day " + std::to_string(todayindex + 1));
    // The day the row was built for, even when the clock has passed midnight since: a fresh date here
    // would make that same day read as missed and start the row over.
    save.stage([key = DayKey(todayindex), day = today](PrefBatch& batch) {
        batch.setInt(key, 1);
        batch.setString(kLastSignDayKey, day);
    });
    CoinManager::StageCoin(save, CoinManager::Coin() + reward);
    if (!save.commit()) return 0;
    UpdateDailyState();
    return reward;
}

void DailyManager::Init7Day() {
    SaveTransaction save("the new sign-in row");
    save.stage([](PrefBatch& batch) {
        for (int i = 0; i < kDays; ++i) batch.setInt(DayKey(i), 0);
    });
    save.commit();
}

std::string DailyManager::GetYesterday() const {
    return YesterdayOf(LocalDate());
}

std::string DailyManager::YesterdayOf(const std::string& date) {
    const bool form = date.size() == 10 && date[4] == '-' && date[7] == '-';
    int y = 0, m = 0, d = 0;
    bool digits = form;
    for (size_t i = 0; digits && i < date.size(); ++i)
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(date[i]))) digits = false;
    if (!digits || std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 ||
        d > 31)
        throw std::invalid_argument("DailyManager: '" + date + "' is not a date of the form yyyy-MM-dd");
    if (d != 1) {
        --d;
    } else if (m == 1) {
        --y, m = 12, d = 31;
    } else if (m == 3) {
        m = 2, d = isLeap(y) ? 29 : 28;
    } else if (m == 2 || m == 4 || m == 6 || m == 8 || m == 9 || m == 11) {
        --m, d = 31;
    } else {
        --m, d = 30;
    }
    // Four-digit years, as the date of today is written, so the two compare as text.
    char year[16];
    std::snprintf(year, sizeof year, "%04d", y);
    return std::string(year) + "-" + twoDigits(m) + "-" + twoDigits(d);
}

}  // namespace gg

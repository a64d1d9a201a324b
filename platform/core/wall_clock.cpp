/*
 * Converts between calendar dates and ticks, and tells the current time from either the system
 * clock or a fixed start. With a fixed start, time moves only as the run time is updated, so that
 * must be fed in regularly for the clock to advance.
 */
#include "platform/core/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace gg {

namespace {
// While this holds a value it replaces the system clock; fixedAt is the run time at which it
// applied.
std::optional<int64_t> fixedStart;
double fixedAt = 0;
double runTime = 0;

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysInMonth(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : d[m - 1];
}
}  // namespace

// Years are counted from March, so the leap day falls at the end and January and February belong
// to the year before. For 0001-01-01, y becomes 0, doy is 306 and the result is 0.
int64_t WallClock::daysFromCivil(int y, int m, int d) {
    // Howard Hinnant's algorithm, shifted so that 0001-01-01 is day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The 153 / 5 step yields the days before a month counted from March: April is month 1 and
    // gives 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0000-03-01 based -> 0001-01-01 based
}

int64_t WallClock::toTicks(const CivilTime& t) {
    const int64_t days = daysFromCivil(t.year, t.month, t.day);
    return ((days * 86400) + t.hour * 3600 + t.minute * 60 + t.second) * kTicksPerSecond;
}

CivilTime WallClock::fromTicks(int64_t ticks) {
    int64_t secs = ticks / kTicksPerSecond;
    int64_t days = secs / 86400;
    int64_t rem = secs % 86400;
    CivilTime c;
    c.hour = static_cast<int>(rem / 3600);
    c.minute = static_cast<int>(rem % 3600 / 60);
    c.second = static_cast<int>(rem % 60);
    // Inverse of daysFromCivil.
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of the day count before dividing by 365, so the last day of a leap
    // year stays in its year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    return c;
}

int64_t WallClock::nowTicks() {
    // Set at run time 2.0 and read at 5.5, the clock is 3.5 seconds, or 35,000,000 ticks, past its
    // start.
    if (fixedStart) return *fixedStart + static_cast<int64_t>((runTime - fixedAt) * kTicksPerSecond);
    const auto now = std::chrono::system_clock::now();
    const std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    const CivilTime c{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
    // The calendar fields stop at whole seconds, so the fraction is taken from the time point and
    // divided down to 100 ns ticks.
    const auto sub =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
    return toTicks(c) + sub / 100;
}

void WallClock::set(const CivilTime& start, double at) {
    fixedStart = toTicks(start);
    fixedAt = at;
}

void WallClock::useSystemClock() {
    fixedStart.reset();
}
void WallClock::setRunTime(double t) {
    runTime = t;
}

std::string WallClock::formatDate(const CivilTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

std::optional<CivilTime> WallClock::parse(std::string_view text) {
    CivilTime c;
    const std::string s(text);
    int n = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &c.year, &c.month, &c.day, &c.hour, &c.minute,
                        &c.second);
    // Three fields is a date alone, leaving the time at midnight; four or five mean a broken-off
    // time and are refused.
    if (n != 3 && n != 6) return std::nullopt;
    // The month is checked before daysInMonth uses it as an array index.
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > daysInMonth(c.year, c.month))
        return std::nullopt;
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    return c;
}

}  // namespace gg

// The local wall clock: date and time as ticks of 100 ns since 0001-01-01 00:00:00 (local time), so that
// stored values stay comparable across runs. A run may set the clock at start ("--clock"); it then
// advances with the run's own unscaled time, so headless runs repeat exactly.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gg {

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class WallClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // Ticks now: the set start plus the run's elapsed unscaled time, or the system's local time.
    static int64_t nowTicks();
    static CivilTime now() { return fromTicks(nowTicks()); }
    // Fixes the clock to `start` at the moment the run's unscaled time reads `atUnscaledTime`.
    static void set(const CivilTime& start, double atUnscaledTime = 0);
    static void useSystemClock();
    // The run's unscaled time, given by the runtime each frame.
    static void setRunTime(double unscaledSeconds);

    static int64_t toTicks(const CivilTime& t);
    static CivilTime fromTicks(int64_t ticks);
    static std::string formatDate(const CivilTime& t);  // "yyyy-MM-dd"
    // Parses "YYYY-MM-DD HH:MM:SS" (or just the date); none for anything else or an impossible date.
    static std::optional<CivilTime> parse(std::string_view text);
    static int64_t daysFromCivil(int y, int m, int d);  // days since 0001-01-01
};

}  // namespace gg

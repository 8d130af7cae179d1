#include "platform/desktop/desktop_local_clock.h"

#include <cmath>
#include <ctime>

namespace zarvolt::platform {

namespace {

LocalDateTime fromCalendar(const std::tm& calendar) {
    return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday,
            calendar.tm_hour,        calendar.tm_min,     calendar.tm_sec};
}

}  // namespace

LocalDateTime SystemLocalClock::now() const {
    const std::time_t seconds = std::time(nullptr);
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return fromCalendar(calendar);
}

// Counted as UTC, which has no daylight-saving jumps, so every second of game time is one second
// on the calendar.
LocalDateTime ScriptedLocalClock::now() const {
    std::tm calendar{};
    calendar.tm_year = start.year - 1900;
    calendar.tm_mon = start.month - 1;
    calendar.tm_mday = start.day;
    calendar.tm_hour = start.hour;
    calendar.tm_min = start.minute;
    calendar.tm_sec = start.second;
    const std::time_t seconds =
        timegm(&calendar) + static_cast<std::time_t>(std::floor(m_clock.sinceStart()));
    std::tm shown{};
    gmtime_r(&seconds, &shown);
    return fromCalendar(shown);
}

}  // namespace zarvolt::platform

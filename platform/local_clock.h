#pragma once

namespace zarvolt::platform {

// A moment of the device's local time, as a calendar shows it: no zone, no conversion.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;  // 0 to 59

    bool operator==(const LocalDateTime&) const = default;
};

// The device's date and time of day, for what the app names after the moment (saved pictures).
// Game time, which timers run on, is the frame clock's business.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime now() const = 0;
};

}  // namespace zarvolt::platform

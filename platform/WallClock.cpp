/*
 * Tells local time from the machine, or from a pinned moment that moves on with the engine's
 * unscaled time. Pinning stores the moment together with the unscaled time at that instant, and
 * later readings add the whole seconds passed since. One mutex guards this shared state. Parsing
 * and formatting use the same 19-character form and do not touch the pin.
 */
#include "platform/WallClock.h"

#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace Engine::WallClock {
namespace {

using namespace std::chrono;

struct PinnedClock {
    std::mutex mutex;
    bool pinned = false;
    LocalTime moment{};
    double unscaledAtPin = 0;
};

PinnedClock& pinnedClock() {
    static PinnedClock clock;
    return clock;
}

LocalTime machineNow() {
    const std::time_t seconds = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // The tm fields count years from 1900 and months from 0, so 124 and 0 mean January 2024.
    const year_month_day date{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                              day{unsigned(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} +
           std::chrono::seconds{local.tm_sec};
}

// Reads exactly `width` decimal digits.
bool readDigits(std::string_view text, std::size_t at, std::size_t width, int& value) {
    // Checked before any digit is read. Signs and spaces fail below, which a library number parser
    // might let through.
    if (at + width > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

LocalTime now() {
    PinnedClock& clock = pinnedClock();
    std::lock_guard lock(clock.mutex);
    if (!clock.pinned)
        return machineNow();
    // A new runtime starts its unscaled time at zero again: the clock then stays where it was
    // pinned rather than going back.
    const double elapsed = std::max(0.0, Time::unscaledTime() - clock.unscaledAtPin);
    // Rounded down: pinned at unscaled time 10.0 and read at 12.9, the clock shows 2 seconds more.
    return clock.moment + std::chrono::seconds{static_cast<long long>(std::floor(elapsed))};
}

std::chrono::year_month_day today() {
    // Takes no lock of its own, because now() locks the mutex and it is not recursive.
    return year_month_day{floor<days>(now())};
}

void set(LocalTime moment) {
    PinnedClock& clock = pinnedClock();
    std::lock_guard lock(clock.mutex);
    clock.pinned = true;
    clock.moment = moment;
    // Must be stored along with the moment: an older value would add time that passed before the
    // pin.
    clock.unscaledAtPin = Time::unscaledTime();
}

void reset() {
    PinnedClock& clock = pinnedClock();
    std::lock_guard lock(clock.mutex);
    // The old moment stays stored but is not read until set() overwrites it.
    clock.pinned = false;
}

bool isPinned() {
    PinnedClock& clock = pinnedClock();
    std::lock_guard lock(clock.mutex);
    return clock.pinned;
}

std::optional<LocalTime> parse(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test must come first, as it makes the fixed positions after it valid.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!readDigits(text, 0, 4, y) || !readDigits(text, 5, 2, mo) || !readDigits(text, 8, 2, d) ||
        !readDigits(text, 11, 2, h) || !readDigits(text, 14, 2, mi) || !readDigits(text, 17, 2, s))
        return std::nullopt;
    const year_month_day date{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // The date is validated before it is converted to days: 2024-02-29 passes and 2023-02-29 does
    // not. Hour 24 and second 60 are refused as well.
    if (!date.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return local_days{date} + hours{h} + minutes{mi} + std::chrono::seconds{s};
}

std::string format(LocalTime moment) {
    // Rounding down rather than toward zero keeps the time of day from going negative before 1970:
    // one second before the epoch gives 1969-12-31T23:59:59.
    const local_days date = floor<days>(moment);
    const hh_mm_ss time{moment - date};
    char text[32];
    const year_month_day ymd{date};
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

std::string formatDate(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

} // namespace Engine::WallClock

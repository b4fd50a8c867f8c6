#pragma once

// The date and time of day as the system reads them: local civil time. By default the
// machine's clock; set() pins it to a given moment from which it advances with the frames'
// unscaled time, so runs driven with fixed steps see a clock that is exact and repeatable.
// Everything that needs today's date or the time of day reads it here.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::WallClock {

using LocalTime = std::chrono::local_seconds;

// The current local date and time, to the second.
LocalTime now();
// The local date of now().
std::chrono::year_month_day today();

// Pins the clock to `moment` at the current unscaled time; from then on it advances by the
// unscaled time that passes.
void set(LocalTime moment);
// Back to the machine's clock.
void reset();
bool isPinned();

// "YYYY-MM-DDTHH:MM:SS" with a valid calendar date and time of day; nullopt otherwise.
std::optional<LocalTime> parse(std::string_view text);
// "YYYY-MM-DDTHH:MM:SS".
std::string format(LocalTime moment);
// "yyyy-MM-dd".
std::string formatDate(std::chrono::year_month_day date);

} // namespace Engine::WallClock

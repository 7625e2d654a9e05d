/*
 * Gives a departure range, filling each missing bound from whole UTC days.
 */
#include "tui/departure_window.hpp"

#include "text-fmt/time_text.hpp"

namespace kelvra {

DepartureWindow departure_window(const std::optional<std::string>& from,
                                 const std::optional<std::string>& to, std::int64_t now) {
    const std::int64_t today = now > 0 ? now / 86400 : 0;
    // With today = 100, the defaults run from the start of day 99 to the last second of day 105.
    return {from ? ensure_zone(*from) : format_utc_instant(UtcTime::day_start(today - 1)),
            to ? ensure_zone(*to) : format_utc_instant(UtcTime::day_start(today + 6).plus_seconds(-1))};
}

}  // namespace kelvra

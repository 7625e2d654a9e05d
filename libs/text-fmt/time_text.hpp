#pragma once
// The one home of time texts: hub timestamps, the named styles of UTC times, user-typed times
// completed with a zone, and the "not fetched" markers that stand in for times the hub could
// not get.
#include <optional>
#include <string>
#include <string_view>

#include "values/utc_time.hpp"

namespace kelvra {

// An RFC 3339 time as "2024-05-01 10:00:00Z" (zero offset) or "2024-05-01 12:00:00+02:00"
// (wall clock at its own offset); fractions are cut off. Text that does not parse comes
// back unchanged.
std::string format_timestamp(std::string_view text);

// The named styles of a UTC time. Each cuts off what it does not show (never rounds);
// the examples are all 2024-03-01T09:05:07Z, a Friday.
// "2024-03-01T09:05:07Z": an instant as queries and tool results carry it.
std::string format_utc_instant(const UtcTime& time);
// "2024-03-01 09:05Z"
std::string format_utc_minute(const UtcTime& time);
// "09:05Z"
std::string format_utc_clock(const UtcTime& time);
// "01 09:05Z": the day of the month before the clock, for times near today.
std::string format_utc_day_clock(const UtcTime& time);
// "09:05Z 01 Mar"
std::string format_utc_clock_date(const UtcTime& time);
// "2024-03-01 09:05:07", without a zone letter.
std::string format_date_second(const UtcTime& time);
// "2024-03-01 09:05", without a zone letter.
std::string format_date_minute(const UtcTime& time);
// "2024-03-01"
std::string format_date(const UtcTime& time);
// "09:05": a bare clock; the caller names the zone.
std::string format_clock(const UtcTime& time);
// "Fri 01 Mar": the day a list's day rule names.
std::string format_weekday_date(const UtcTime& time);

// A plan's time at minute precision, or "—" when the plan has none.
std::string ofp_time_text(const std::optional<UtcTime>& time);

// A user-typed time with a zone: "Z" appended unless it already ends in "Z", holds a "+"
// or ends in a negative offset ("-05:00").
std::string ensure_zone(std::string_view text);

// The text without any trailing "not fetched" markers (a view into the input).
std::string_view trim_not_fetched(std::string_view text);

}  // namespace kelvra

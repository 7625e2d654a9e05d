#pragma once
// The one home of time texts shown to users: hub timestamps, minute-precision UTC times and
// the "not fetched" markers that stand in for times the hub could not get.
#include <optional>
#include <string>
#include <string_view>

#include "values/utc_time.hpp"

namespace kelvra {

// An RFC 3339 time as "2024-05-01 10:00:00Z" (zero offset) or "2024-05-01 12:00:00+02:00"
// (wall clock at its own offset); fractions are cut off. Text that does not parse comes
// back unchanged.
std::string format_timestamp(std::string_view text);

// "2024-03-01 09:05Z": minute precision, seconds cut off.
std::string format_utc_minute(const UtcTime& time);

// A plan's time at minute precision, or "—" when the plan has none.
std::string ofp_time_text(const std::optional<UtcTime>& time);

// The text without any trailing "not fetched" markers (a view into the input).
std::string_view trim_not_fetched(std::string_view text);

}  // namespace kelvra

#pragma once
// Small display helpers shared by the commands and the terminal UI.
#include <string>
#include <string_view>

#include "values/utc_time.hpp"

namespace kelvra {

// "2024-03-01 09:05Z": minute precision, seconds cut off.
std::string format_utc_minute(const UtcTime& time);

// The text without any trailing "not fetched" markers (a view into the input).
std::string_view trim_not_fetched(std::string_view text);

}  // namespace kelvra

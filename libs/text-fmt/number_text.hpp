#pragma once
// The number texts that tables, cards and lines show (times: format_utc_minute). Fractions
// are rounded on their binary value, an exact tie going to the even number, as printf does.
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvra {

// "12", "-0" for a negative value that rounds to zero; no thousands separator.
std::string whole_text(double value);
// "12.3", "12.35".
std::string one_decimal_text(double value);
std::string two_decimals_text(double value);
// "52.1657", "0.8000": coordinates and fuel densities.
std::string four_decimals_text(double value);
// As whole_text with "+" before zero and positive values: "+0", "+12", "-3", "-0".
std::string signed_whole_text(double value);
// At least three digits, zero-padded after the sign: "007", "-05", "1234".
std::string three_digits_text(std::int64_t value);
// Plain decimal: "-42".
std::string integer_text(std::int64_t value);
// A centre of gravity or similar figure: two decimals, a space and the unit, without trailing
// white space, so an empty unit leaves the number alone ("27.46 %MAC", "27.46").
std::string mass_cell_text(std::string_view unit, double value);
// Minutes as hours and minutes: 65 gives "1:05", 720 "12:00", -65 "-1:05".
std::string hours_minutes_text(std::int64_t minutes);

}  // namespace kelvra

#pragma once
// Turns an argument's text into its typed value: strict decimal integers, UUIDs, dates,
// flight references, fixed value lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "cli/matches.hpp"

namespace kelvra::cli {

// Decimal digits with an optional sign ("+" for unsigned, "+"/"-" for signed), nothing else.
// Fills `out` or returns why the text was refused.
std::string parse_signed(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& out);
std::string parse_unsigned(std::string_view text, std::uint64_t hi, std::uint64_t& out);

// The value of `arg` for `text`, or the reason it was refused (without the argument's name).
std::variant<Value, std::string> parse_value(const ArgSpec& arg, std::string_view text);

}  // namespace kelvra::cli

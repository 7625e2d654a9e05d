/*
 * Formats numbers as text: doubles go through one snprintf helper with a fixed pattern per style,
 * integers through fmt.
 */
#include "text-fmt/number_text.hpp"

#include <cstdio>

#include <fmt/format.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

std::string printf_text(const char* pattern, double value) {
    char buffer[400];  // the longest double in %f with two decimals fits in 320
    // The returned count is the full length the text needs, even if the buffer were too small, so
    // the buffer must hold the longest output of every pattern used here. A negative count means
    // failure and gives an empty string.
    const int n = std::snprintf(buffer, sizeof buffer, pattern, value);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

std::string whole_text(double value) { return printf_text("%.0f", value); }
std::string one_decimal_text(double value) { return printf_text("%.1f", value); }
std::string two_decimals_text(double value) { return printf_text("%.2f", value); }
std::string four_decimals_text(double value) { return printf_text("%.4f", value); }
std::string signed_whole_text(double value) { return printf_text("%+.0f", value); }

std::string mass_cell_text(std::string_view unit, double value) {
    const std::string text = two_decimals_text(value) + " " + std::string(unit);
    return std::string(utf8::trim(text));
}

std::string three_digits_text(std::int64_t value) { return fmt::format("{:03}", value); }

std::string integer_text(std::int64_t value) { return fmt::format("{}", value); }

std::string hours_minutes_text(std::int64_t minutes) {
    // Sign and magnitude apart: truncating division would give "-1:-5" for -65.
    const bool negative = minutes < 0;
    // Negating in unsigned arithmetic stays defined even for the smallest 64-bit value. For -65
    // the magnitude is 65, which gives 1 and 05 after the sign.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(minutes) : static_cast<std::uint64_t>(minutes);
    return fmt::format("{}{}:{:02}", negative ? "-" : "", magnitude / 60, magnitude % 60);
}

}  // namespace kelvra

// The number texts: rounding on the binary value, ties to even, signs and padding.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "text-fmt/number_text.hpp"

namespace kelvra {
namespace {

TEST(NumberText, RoundedFractions) {
    struct Case {
        std::string (*format)(double);
        double value;
        const char* text;
    };
    const Case cases[] = {
        {whole_text, 2.5, "2"},              // exact tie: to even
        {whole_text, 3.5, "4"},
        {whole_text, 12345.0, "12345"},      // no separator, no point
        {whole_text, 1234567.5, "1234568"},
        {whole_text, -0.4, "-0"},            // keeps its sign
        {whole_text, -2.5, "-2"},
        {one_decimal_text, 0.25, "0.2"},     // 0.25 is exact: tie to even
        {one_decimal_text, 0.35, "0.3"},     // 0.35 is held just below: no tie at all
        {one_decimal_text, 7.0, "7.0"},
        {two_decimals_text, 0.125, "0.12"},
        {two_decimals_text, 2.675, "2.67"},
        {two_decimals_text, -0.001, "-0.00"},
        {two_decimals_text, 1e6, "1000000.00"},
        {four_decimals_text, -33.94609, "-33.9461"},
        {four_decimals_text, 0.0, "0.0000"},
        {four_decimals_text, 0.8, "0.8000"},
        {signed_whole_text, 0.0, "+0"},
        {signed_whole_text, 12.5, "+12"},
        {signed_whole_text, 13.5, "+14"},
        {signed_whole_text, -0.2, "-0"},
        {signed_whole_text, -3.0, "-3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(c.value), c.text) << c.value;
    EXPECT_EQ(whole_text(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(NumberText, WholeNumbers) {
    EXPECT_EQ(three_digits_text(7), "007");
    EXPECT_EQ(three_digits_text(42), "042");
    EXPECT_EQ(three_digits_text(-5), "-05");  // the sign counts towards the three
    EXPECT_EQ(three_digits_text(-123), "-123");
    EXPECT_EQ(three_digits_text(1234), "1234");
    EXPECT_EQ(integer_text(-42), "-42");
    EXPECT_EQ(integer_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, MassCell) {
    const struct {
        const char* unit;
        double value;
        const char* text;
    } cases[] = {
        {"%MAC", 27.456, "27.46 %MAC"},
        {"", 27.456, "27.46"},           // no trailing space
        {"%MAC \t", 25.3, "25.30 %MAC"},  // trailing white space of the unit goes too
        {"kg", -0.004, "-0.00 kg"},
        {"\u3000", 1.0, "1.00"},           // Unicode white space
    };
    for (const auto& c : cases) EXPECT_EQ(mass_cell_text(c.unit, c.value), c.text) << c.unit;
}

TEST(NumberText, HoursAndMinutes) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00"},      {5, "0:05"},      {65, "1:05"},       {720, "12:00"},
        {6039, "100:39"}, {-65, "-1:05"},   {-30, "-0:30"},
        {std::numeric_limits<std::int64_t>::min(), "-153722867280912930:08"},
    };
    for (const auto& [minutes, text] : cases) EXPECT_EQ(hours_minutes_text(minutes), text) << minutes;
}

}  // namespace
}  // namespace kelvra

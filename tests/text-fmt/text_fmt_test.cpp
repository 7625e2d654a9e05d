#include <gtest/gtest.h>

#include "text-fmt/text_fmt.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

struct Case {
    std::string input;
    std::string expected;
};

TEST(CollapseWs, JoinsWordsWithSingleSpaces) {
    const Case cases[] = {
        {"", ""},
        {" \t\r\n  ", ""},
        {"  one\ttwo\r\n\athree  ", "one two three"},
        {"a\u00A0b\u3000c", "a b c"},            // no-break and ideographic spaces separate
        {"a\u200Bb", "a\u200Bb"},                // a zero-width space does not
        {"x\u0085y\u2028z\u001Bw", "x y z w"},   // C1 control, line separator, ESC
        {"caf\u00E9 \u2014 ok", "caf\u00E9 \u2014 ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(collapse_ws(c.input), c.expected) << c.input;
}

TEST(CollapseWs, StaysLinearOnLongInput) {
    const std::string long_text(2'000'000, ' ');
    EXPECT_EQ(collapse_ws(long_text + "x" + long_text), "x");
}

TEST(FitCell, PadsOrCutsToFourteenCharacters) {
    const Case cases[] = {
        {"RELEASED", "RELEASED      "},
        {"FOURTEEN_CHARS", "FOURTEEN_CHARS"},
        {"FIFTEEN_CHARS_X", "FIFTEEN_CHARS\u2026"},
        {"", "              "},
        // counts characters, not bytes or display columns
        {"\u00E9\u00E9\u00E9", "\u00E9\u00E9\u00E9           "},
        {"\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A",
         "\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A"},
        {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9",
         "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(fit_cell(c.input), c.expected) << c.input;
}

TEST(FormatTimestamp, ShowsZeroOffsetAsZAndKeepsOtherWallClocks) {
    const Case cases[] = {
        {"2024-05-01T10:00:00.789Z", "2024-05-01 10:00:00Z"},
        {"2024-05-01T10:00:00+00:00", "2024-05-01 10:00:00Z"},
        {"2024-05-01t10:00:00-00:00", "2024-05-01 10:00:00Z"},
        {"2024-05-01 12:00:00+02:00", "2024-05-01 12:00:00+02:00"},
        {"2024-05-01T23:30:00-04:00", "2024-05-01 23:30:00-04:00"},
        {"2024-05-01T23:30:00.5+05:45", "2024-05-01 23:30:00+05:45"},
        {"2024-05-01", "2024-05-01"},
        {"soon", "soon"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(format_timestamp(c.input), c.expected) << c.input;
}

TEST(OfpTimeText, MinutePrecisionInUtcOrTheAbsentMark) {
    // 2026-06-15T06:30:59.5+02:00 is 04:30 UTC: the zone goes, the seconds are cut.
    EXPECT_EQ(ofp_time_text(parse_rfc3339("2026-06-15T06:30:59.5+02:00")->utc), "2026-06-15 04:30Z");
    EXPECT_EQ(ofp_time_text(std::nullopt), "\u2014");
}

TEST(EnsureZone, AppendsZOnlyWhenNoZoneIsGiven) {
    const Case cases[] = {
        {"", "Z"},
        {"2024-05-01T10:00", "2024-05-01T10:00Z"},
        {"2024-05-01T10:00:00+02:00", "2024-05-01T10:00:00+02:00"},
        {"2024-05-01T10:00-05:00", "2024-05-01T10:00-05:00"},
        {"2024-05-01T10:00Z", "2024-05-01T10:00Z"},
        {"2024-05-01", "2024-05-01Z"},
        {"2024-05-01T10:00z", "2024-05-01T10:00zZ"},
    };
    for (const auto& c : cases) EXPECT_EQ(ensure_zone(c.input), c.expected) << c.input;
}

TEST(TruncateChars, CutsAfterLimitCharactersWithEllipsis) {
    struct LimitCase {
        std::string input;
        std::size_t limit;
        std::string expected;
    };
    const LimitCase cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc\u2026"},
        {"", 1, ""},
        {"\u00E9\u00E9\u00E9\u00E9", 2, "\u00E9\u00E9\u2026"},   // never splits a character
        {"a\U0001F600b", 2, "a\U0001F600\u2026"},                // outside the BMP counts once
    };
    for (const auto& c : cases) EXPECT_EQ(truncate_chars(c.input, c.limit), c.expected) << c.input;
}

TEST(EchoValue, DropsControlCharactersAndKeepsFortyCharacters) {
    const std::string forty(40, 'x');
    const struct {
        std::string input;
        std::string expected;
    } cases[] = {
        {"ZZ 205", "ZZ 205"},
        {"a\x1b[2J\tb\x7f\u0085c", "a[2Jbc"},  // C0, DEL and C1 controls
        {forty + "y", forty},                     // cut with no mark
        {"\x01" + forty, forty},                  // dropped characters do not count
        {std::string(45, '\n') + "\u00E9", "\u00E9"},
    };
    for (const auto& c : cases) EXPECT_EQ(echo_value(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace kelvra

/*
 * Pins down how dates and times are read, held and written. Parsing is tested from both sides:
 * texts that must be accepted, with their value in UTC, and texts that must be refused, with the
 * exact reason. The other tests build times from Unix seconds, so the formatting and the day
 * arithmetic are checked without the parser.
 */
#include <gtest/gtest.h>

#include "values/calendar_date.hpp"
#include "values/utc_time.hpp"

namespace kelvra {
namespace {

// The offset is subtracted to get UTC: 00:30 at +05:30 is 19:00 on the day before. Fractions are
// written with three, six or nine digits, whichever is enough, and not at all when zero. Digits
// after the ninth are cut off, not rounded.
TEST(Rfc3339, AcceptedTextsAreHeldInUtc) {
    struct Case {
        const char* text;
        const char* utc;
        int offset;
    };
    const Case cases[] = {
        {"2026-03-01T06:45:00Z", "2026-03-01T06:45:00Z", 0},
        {"2026-03-01t06:45:00z", "2026-03-01T06:45:00Z", 0},
        {"2026-03-01 06:45:00Z", "2026-03-01T06:45:00Z", 0},
        {"2026-03-01T08:45:00+02:00", "2026-03-01T06:45:00Z", 7200},
        {"2026-03-01T00:30:00-04:00", "2026-03-01T04:30:00Z", -14400},
        {"2026-03-01T00:30:00+05:30", "2026-02-28T19:00:00Z", 19800},
        {"2024-02-29T23:59:59.5Z", "2024-02-29T23:59:59.500Z", 0},
        {"2026-03-01T06:45:00.120000Z", "2026-03-01T06:45:00.120Z", 0},
        {"2026-03-01T06:45:00.000123Z", "2026-03-01T06:45:00.000123Z", 0},
        {"2026-03-01T06:45:00.000000001Z", "2026-03-01T06:45:00.000000001Z", 0},
        {"2026-03-01T06:45:00.0000000019Z", "2026-03-01T06:45:00.000000001Z", 0},
        {"2026-03-01T06:45:00.000Z", "2026-03-01T06:45:00Z", 0},
        {"1969-12-31T23:59:59Z", "1969-12-31T23:59:59Z", 0},
        {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59Z", 0},
        {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00Z", 0},
    };
    for (const auto& c : cases) {
        std::string reason;
        auto t = parse_rfc3339(c.text, &reason);
        // The value is dereferenced below, so a refusal has to end the test here, with the
        // parser's reason in the message.
        ASSERT_TRUE(t) << c.text << ": " << reason;
        EXPECT_EQ(t->utc.to_rfc3339(), c.utc) << c.text;
        EXPECT_EQ(t->offset_seconds, c.offset) << c.text;
    }
}

// The reason depends on where reading stops. A text that runs out is premature, while a wrong
// character in its place is invalid: "00." lacks digits, but "00.Z" has a letter where one
// belongs. Range is checked by the calendar, so 29 February passes for 2024 and fails for 2025.
TEST(Rfc3339, RefusedTextsGiveTheParserReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "premature end of input"},
        {"2026-03-01", "premature end of input"},
        {"2026-03-01T06:45", "premature end of input"},
        {"2026-03-01T06:45:00", "premature end of input"},
        {"2026-03-01T06:45:00.", "premature end of input"},
        {"2026-03-01T06:45:00+02", "premature end of input"},
        {"2026-03-01X06:45:00Z", "input contains invalid characters"},
        {"2026-3-01T06:45:00Z", "input contains invalid characters"},
        {"2026-03-01T06:45:00.Z", "input contains invalid characters"},
        {"2026-03-01T06:45:00+0200", "input contains invalid characters"},
        {"soon", "input contains invalid characters"},
        {"2026-03-01T06:45:00Zx", "trailing input"},
        {"2026-03-01T06:45:00Z ", "trailing input"},
        {"2026-13-01T06:45:00Z", "input is out of range"},
        {"2026-02-30T06:45:00Z", "input is out of range"},
        {"2025-02-29T06:45:00Z", "input is out of range"},
        {"2026-03-01T24:00:00Z", "input is out of range"},
        {"2026-03-01T06:60:00Z", "input is out of range"},
        {"2026-03-01T06:45:00+24:00", "input is out of range"},
        // Outside the years 0000-9999 once the offset is applied: not writable as RFC 3339.
        {"9999-12-31T23:30:00-01:00", "input is out of range"},
        {"0000-01-01T00:30:00+01:00", "input is out of range"},
        // A leap second is refused, never read as the next day.
        {"2016-12-31T23:59:60Z", "input is out of range"},
        {"2016-12-31T23:59:60.5Z", "input is out of range"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(parse_rfc3339(c.text, &reason)) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }
}

// The parser keeps two views of the instant. The local fields stay at 23:30 on the 1st, while UTC
// is four hours later and already on the 2nd.
TEST(Rfc3339, KeepsTheWallClockAtTheOffset) {
    auto t = parse_rfc3339("2024-05-01T23:30:00-04:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->local.day, 1);
    EXPECT_EQ(t->local.hour, 23);
    EXPECT_EQ(t->utc.format("%Y-%m-%d %H:%MZ"), "2024-05-02 03:30Z");
}

TEST(UtcTime, FormatsWithStrftimePatterns) {
    auto t = UtcTime::from_unix(1772347500);  // 2026-03-01T06:45:00Z, a Sunday
    EXPECT_EQ(t.to_rfc3339(), "2026-03-01T06:45:00Z");
    EXPECT_EQ(t.format("%Y-%m-%d %H:%MZ"), "2026-03-01 06:45Z");
    EXPECT_EQ(t.format("%a %d %b"), "Sun 01 Mar");
    // The day of the year is padded to three digits: 31 + 28 + 1 = 60.
    EXPECT_EQ(t.format("%j"), "060");
    EXPECT_EQ(t.format(""), "");
}

// This form ends in +00:00 where to_rfc3339 writes Z. The fraction grows in groups of three
// digits, so 250 500 000 ns needs six, and a single extra nanosecond needs all nine.
TEST(UtcTime, WritesTheNumericZeroOffsetWithTheFractionItNeeds) {
    struct Case {
        std::uint32_t nanos;
        const char* text;
    };
    const Case cases[] = {
        {0, "2026-03-14T08:15:00+00:00"},
        {250'000'000, "2026-03-14T08:15:00.250+00:00"},
        {250'500'000, "2026-03-14T08:15:00.250500+00:00"},
        {250'000'001, "2026-03-14T08:15:00.250000001+00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtcTime::from_unix(1773476100, c.nanos).to_rfc3339_offset(), c.text) << c.nanos;
}

// Years are padded to four characters with the sign counted among them, so the year before 0000 is
// written -001, and the year 10000 simply takes five digits.
TEST(UtcTime, WritesYearsOutsideFourDigitsAsPrintfWould) {
    struct Case {
        std::int64_t seconds;
        std::uint32_t nanos;
        const char* text;
    };
    // The second and third rows are the first and last seconds of the four-digit years; the two
    // after them lie just outside.
    const Case cases[] = {
        {0, 0, "1970-01-01T00:00:00Z"},
        {-62167219200, 7'000, "0000-01-01T00:00:00.000007Z"},
        {253402300799, 999'999'999, "9999-12-31T23:59:59.999999999Z"},
        {253402300800, 0, "10000-01-01T00:00:00Z"},
        {-62167219200 - 86400, 0, "-001-12-31T00:00:00Z"},
    };
    for (const auto& c : cases) {
        const UtcTime t = UtcTime::from_unix(c.seconds, c.nanos);
        EXPECT_EQ(t.to_rfc3339(), c.text);
        // write_rfc3339 returns the length it wrote, and the string is built from that length, so
        // no terminating zero is relied on. The capacity has to cover the longest text here,
        // five-digit years and nine-digit fractions alike.
        char out[UtcTime::rfc3339_capacity];
        EXPECT_EQ(std::string(out, t.write_rfc3339(out)), c.text);
    }
}

// The reasons are the same texts as for full timestamps. The date must be the whole input, so even
// the T that would start a time is trailing.
TEST(CalendarDate, ParsesAndRefuses) {
    auto d = CalendarDate::parse("2024-02-29");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->to_string(), "2024-02-29");
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"2023-02-29", "input is out of range"},
        {"2024-00-10", "input is out of range"},
        {"2024-1-10", "input contains invalid characters"},
        {"2024-01", "premature end of input"},
        {"2024-01-10T", "trailing input"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(CalendarDate::parse(c.text, &reason)) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }
}

// Day numbers round down, not towards zero as integer division does: second -1 belongs to day -1,
// which starts at -86400. The extra 500 ns must not change the day and must be gone from its
// start.
TEST(UtcTimeDays, DayNumberFloorsBeforeAndAfter1970) {
    struct Case { std::int64_t seconds; std::int64_t day; std::int64_t start; };
    const Case cases[] = {{0, 0, 0},         {86399, 0, 0},          {86400, 1, 86400},
                          {-1, -1, -86400},  {-86400, -1, -86400},   {-86401, -2, -172800}};
    for (const Case& c : cases) {
        const UtcTime t = UtcTime::from_unix(c.seconds, 500);
        EXPECT_EQ(t.day_number(), c.day) << c.seconds;
        EXPECT_EQ(t.start_of_day(), UtcTime::from_unix(c.start)) << c.seconds;
    }
}

}  // namespace
}  // namespace kelvra

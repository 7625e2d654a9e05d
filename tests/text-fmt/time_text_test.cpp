#include <gtest/gtest.h>

#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

struct TimeTextCase {
    std::string input;
    std::string expected;
};

TEST(FormatTimestamp, ShowsZeroOffsetAsZAndKeepsOtherWallClocks) {
    const TimeTextCase cases[] = {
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

TEST(TimeStyles, EachStyleCutsToWhatItShows) {
    // 09:05:07.999 on a Friday, and the last second of a Sunday: fractions and seconds are
    // cut off, never rounded into the next minute or day.
    const UtcTime friday = UtcTime::from_unix(1709283907, 999000000);  // 2024-03-01T09:05:07.999Z
    const UtcTime sunday = UtcTime::from_unix(1764547199);             // 2025-11-30T23:59:59Z
    const struct {
        const char* name;
        std::string (*style)(const UtcTime&);
        std::string friday, sunday;
    } cases[] = {
        {"utc_instant", format_utc_instant, "2024-03-01T09:05:07Z", "2025-11-30T23:59:59Z"},
        {"utc_minute", format_utc_minute, "2024-03-01 09:05Z", "2025-11-30 23:59Z"},
        {"utc_clock", format_utc_clock, "09:05Z", "23:59Z"},
        {"utc_day_clock", format_utc_day_clock, "01 09:05Z", "30 23:59Z"},
        {"utc_clock_date", format_utc_clock_date, "09:05Z 01 Mar", "23:59Z 30 Nov"},
        {"date_second", format_date_second, "2024-03-01 09:05:07", "2025-11-30 23:59:59"},
        {"date_minute", format_date_minute, "2024-03-01 09:05", "2025-11-30 23:59"},
        {"date", format_date, "2024-03-01", "2025-11-30"},
        {"clock", format_clock, "09:05", "23:59"},
        {"weekday_date", format_weekday_date, "Fri 01 Mar", "Sun 30 Nov"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.style(friday), c.friday) << c.name;
        EXPECT_EQ(c.style(sunday), c.sunday) << c.name;
    }
}

TEST(OfpTimeText, MinutePrecisionInUtcOrTheAbsentMark) {
    // 2026-06-15T06:30:59.5+02:00 is 04:30 UTC: the zone goes, the seconds are cut.
    EXPECT_EQ(ofp_time_text(parse_rfc3339("2026-06-15T06:30:59.5+02:00")->utc), "2026-06-15 04:30Z");
    EXPECT_EQ(ofp_time_text(std::nullopt), "\u2014");
}

TEST(EnsureZone, AppendsZOnlyWhenNoZoneIsGiven) {
    const TimeTextCase cases[] = {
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

}  // namespace
}  // namespace kelvra

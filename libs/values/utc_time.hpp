#pragma once
// Points in time held in UTC, and the one RFC 3339 parser of the program.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

// A civil date and time of day (proleptic Gregorian), as read or shown; no zone.
struct CivilTime {
    std::int64_t year = 1970;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::uint32_t nanos = 0;
};

class UtcTime {
public:
    UtcTime() = default;  // 1970-01-01T00:00:00Z
    static UtcTime from_unix(std::int64_t seconds, std::uint32_t nanos = 0);
    static UtcTime now();

    std::int64_t unix_seconds() const { return seconds_; }
    std::uint32_t nanos() const { return nanos_; }
    CivilTime civil() const;

    // RFC 3339 in UTC: date "T" time, a fraction of 3, 6 or 9 digits only when it is not
    // zero, then "Z" (2026-03-01T06:45:00Z).
    std::string to_rfc3339() const;
    // The same text into `out` (room for rfc3339_capacity bytes); returns its length.
    static constexpr std::size_t rfc3339_capacity = 64;
    std::size_t write_rfc3339(char* out) const;
    // The same with the numeric zero offset instead of "Z" (2026-03-14T08:15:00.250+00:00).
    std::string to_rfc3339_offset() const;
    // strftime-style pattern applied to the UTC time ("%Y-%m-%d %H:%MZ").
    std::string format(const char* pattern) const;
    // The same pattern in the machine's local zone.
    std::string format_local(const char* pattern) const;

    UtcTime plus_seconds(std::int64_t s) const { return from_unix(seconds_ + s, nanos_); }

    static constexpr std::int64_t kSecondsPerDay = 86400;
    // The UTC day as days since 1970-01-01 (earlier days negative), and a day's 00:00:00Z.
    std::int64_t day_number() const {
        return seconds_ >= 0 ? seconds_ / kSecondsPerDay : -((-seconds_ + kSecondsPerDay - 1) / kSecondsPerDay);
    }
    static UtcTime day_start(std::int64_t day) { return from_unix(day * kSecondsPerDay); }
    UtcTime start_of_day() const { return day_start(day_number()); }

    friend auto operator<=>(const UtcTime&, const UtcTime&) = default;
    friend bool operator==(const UtcTime&, const UtcTime&) = default;

private:
    std::int64_t seconds_ = 0;
    std::uint32_t nanos_ = 0;
};

// An RFC 3339 date-time as written: the instant, and the wall clock at its offset.
struct OffsetDateTime {
    UtcTime utc;
    CivilTime local;          // date and time as written (fraction kept)
    int offset_seconds = 0;   // east of UTC
};

// Parses "YYYY-MM-DD(T|t| )HH:MM:SS[.frac](Z|z|±HH:MM)". On failure returns nothing and,
// when `reason` is given, stores one of: "input contains invalid characters", "premature
// end of input", "trailing input", "input is out of range", "no possible date and time
// matching input".
std::optional<OffsetDateTime> parse_rfc3339(std::string_view text, std::string* reason = nullptr);

// Days since 1970-01-01 for a civil date, and back.
std::int64_t days_from_civil(std::int64_t y, int m, int d);
void civil_from_days(std::int64_t days, std::int64_t& y, int& m, int& d);

}  // namespace kelvra

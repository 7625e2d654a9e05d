#pragma once
// A calendar date without time or zone (YYYY-MM-DD).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

class CalendarDate {
public:
    CalendarDate() = default;  // 1970-01-01
    static std::optional<CalendarDate> from_ymd(std::int64_t y, int m, int d);
    // "YYYY-MM-DD"; on failure the reason uses the same words as parse_rfc3339.
    static std::optional<CalendarDate> parse(std::string_view text, std::string* reason = nullptr);

    std::int64_t year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    std::string to_string() const;  // YYYY-MM-DD

    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;

private:
    std::int64_t year_ = 1970;
    int month_ = 1, day_ = 1;
};

}  // namespace kelvra

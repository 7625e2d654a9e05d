/*
 * Builds calendar dates from numbers or text and writes them back as text. Text is read strictly
 * by position and then handed to the same numeric check that direct callers use, so both ways
 * refuse a day its month does not have. That check turns the date into a day number and back.
 */
#include "values/calendar_date.hpp"

#include <cstdio>

#include "values/utc_time.hpp"

namespace kelvra {

std::optional<CalendarDate> CalendarDate::from_ymd(std::int64_t y, int m, int d) {
    // Below 1, a month or day could wrap in the unsigned arithmetic of days_from_civil.
    if (m < 1 || m > 12 || d < 1) return std::nullopt;
    std::int64_t yy = 0;
    int mm = 0, dd = 0;
    // A day past the end of its month rolls over: 2026-02-30 comes back as 03-02 and is refused.
    civil_from_days(days_from_civil(y, m, d), yy, mm, dd);
    if (yy != y || mm != m || dd != d) return std::nullopt;
    CalendarDate out;
    out.year_ = y;
    out.month_ = m;
    out.day_ = d;
    return out;
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view text, std::string* reason) {
    auto fail = [&](const char* why) -> std::optional<CalendarDate> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    std::size_t pos = 0;
    for (int p = 0; p < 3; ++p) {
        if (p > 0) {
            if (pos >= text.size()) return fail("premature end of input");
            if (text[pos] != '-') return fail("input contains invalid characters");
            ++pos;
        }
        for (int i = 0; i < widths[p]; ++i, ++pos) {
            if (pos >= text.size()) return fail("premature end of input");
            const char c = text[pos];
            if (c < '0' || c > '9') return fail("input contains invalid characters");
            parts[p] = parts[p] * 10 + (c - '0');
        }
        // Checked as soon as it is read, so "2026-13" is out of range rather than cut short.
        if (p == 1 && (parts[1] < 1 || parts[1] > 12)) return fail("input is out of range");
        if (p == 2 && (parts[2] < 1 || parts[2] > 31)) return fail("input is out of range");
    }
    if (pos != text.size()) return fail("trailing input");
    auto date = from_ymd(parts[0], parts[1], parts[2]);
    if (!date) return fail("input is out of range");
    return date;
}

std::string CalendarDate::to_string() const {
    char buf[32];
    // The width counts a minus sign: year 33 gives "0033" and year -5 gives "-005".
    const int n = std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d",
                                static_cast<long long>(year_), month_, day_);
    return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace kelvra

/*
 * Turns times into display text and tidies time strings that are already text. Hub timestamps are
 * parsed and written out again at their own offset, and the UTC styles differ only in their format
 * pattern. The remaining functions work on the characters alone and do not check that the text is
 * a valid time.
 */
#include <cstdlib>

#include <fmt/format.h>

#include "text-fmt/time_text.hpp"

#include "text-fmt/absent_mark.hpp"

namespace kelvra {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string format_timestamp(std::string_view text) {
    const auto parsed = parse_rfc3339(text);
    if (!parsed) return std::string(text);
    const CivilTime& t = parsed->local;
    std::string out = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day,
                                  t.hour, t.minute, t.second);
    const int offset = parsed->offset_seconds;
    if (offset == 0) return out + "Z";
    // The sign is taken from the offset itself, as the magnitude no longer has it: -19800 seconds
    // is 330 minutes, written "-05:30".
    const int minutes = std::abs(offset) / 60;
    return out + fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

std::string format_utc_instant(const UtcTime& time) { return time.format("%Y-%m-%dT%H:%M:%SZ"); }
std::string format_utc_minute(const UtcTime& time) { return time.format("%Y-%m-%d %H:%MZ"); }
std::string format_utc_clock(const UtcTime& time) { return time.format("%H:%MZ"); }
std::string format_utc_day_clock(const UtcTime& time) { return time.format("%d %H:%MZ"); }
std::string format_utc_clock_date(const UtcTime& time) { return time.format("%H:%MZ %d %b"); }
std::string format_date_second(const UtcTime& time) { return time.format("%Y-%m-%d %H:%M:%S"); }
std::string format_date_minute(const UtcTime& time) { return time.format("%Y-%m-%d %H:%M"); }
std::string format_date(const UtcTime& time) { return time.format("%Y-%m-%d"); }
std::string format_clock(const UtcTime& time) { return time.format("%H:%M"); }
std::string format_weekday_date(const UtcTime& time) { return time.format("%a %d %b"); }

std::string ofp_time_text(const std::optional<UtcTime>& time) {
    return time ? format_utc_minute(*time) : std::string(kAbsent);
}

std::string ensure_zone(std::string_view text) {
    if (text.empty()) return "Z";
    // A "-" alone proves nothing, because dates contain it, so the last six characters must have
    // the full shape "-dd:dd". The size test comes first and keeps the indexing in range.
    const bool negative_offset =
        text.size() >= 6 && text[text.size() - 6] == '-' && is_digit(text[text.size() - 5]) &&
        is_digit(text[text.size() - 4]) && text[text.size() - 3] == ':' &&
        is_digit(text[text.size() - 2]) && is_digit(text[text.size() - 1]);
    if (text.back() == 'Z' || text.find('+') != std::string_view::npos || negative_offset)
        return std::string(text);
    std::string out(text);
    out += 'Z';
    return out;
}

std::string_view trim_not_fetched(std::string_view text) {
    // The loop removes repeated markers, so "09:05not fetchednot fetched" becomes "09:05". Text
    // that consists only of markers becomes empty.
    constexpr std::string_view kMarker = "not fetched";
    while (text.ends_with(kMarker)) text.remove_suffix(kMarker.size());
    return text;
}

}  // namespace kelvra

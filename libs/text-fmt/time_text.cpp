#include <cstdlib>

#include <fmt/format.h>

#include "text-fmt/time_text.hpp"

#include "text-fmt/absent_mark.hpp"

namespace kelvra {

std::string format_timestamp(std::string_view text) {
    const auto parsed = parse_rfc3339(text);
    if (!parsed) return std::string(text);
    const CivilTime& t = parsed->local;
    std::string out = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day,
                                  t.hour, t.minute, t.second);
    const int offset = parsed->offset_seconds;
    if (offset == 0) return out + "Z";
    const int minutes = std::abs(offset) / 60;
    return out + fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

std::string format_utc_minute(const UtcTime& time) { return time.format("%Y-%m-%d %H:%MZ"); }

std::string ofp_time_text(const std::optional<UtcTime>& time) {
    return time ? format_utc_minute(*time) : std::string(kAbsent);
}

std::string_view trim_not_fetched(std::string_view text) {
    constexpr std::string_view kMarker = "not fetched";
    while (text.ends_with(kMarker)) text.remove_suffix(kMarker.size());
    return text;
}

}  // namespace kelvra

/*
 * Formats a time to the minute and cuts end markers off a text.
 */
#include "core/display_helpers.hpp"

namespace kelvra {

std::string format_utc_minute(const UtcTime& time) { return time.format("%Y-%m-%d %H:%MZ"); }

std::string_view trim_not_fetched(std::string_view text) {
    // Repeated markers go only when nothing, not even a blank, separates them.
    constexpr std::string_view kMarker = "not fetched";
    while (text.ends_with(kMarker)) text.remove_suffix(kMarker.size());
    return text;
}

}  // namespace kelvra

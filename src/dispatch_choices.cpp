/*
 * Fills in the ends of a departure window that the user left out, each independently of the other.
 */
#include "dispatch_choices.hpp"

#include <chrono>

#include <fmt/format.h>

#include "text-fmt/text_fmt.hpp"

namespace kelvra {
namespace {

std::string day_text(std::int64_t days_since_epoch, std::string_view clock) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days_since_epoch}}};
    return fmt::format("{:04}-{:02}-{:02}T{}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), clock);
}

}  // namespace

DepartureWindow departure_window(const std::optional<std::string>& from,
                                 const std::optional<std::string>& to, std::int64_t now) {
    // For now = 1700000000 this is day 19675, 2023-11-14, so the defaults run from
    // 2023-11-13T00:00:00Z to 2023-11-19T23:59:59Z. At 0 or below, the start is 1969-12-31.
    const std::int64_t today = now > 0 ? now / 86400 : 0;
    return {from ? ensure_zone(*from) : day_text(today - 1, "00:00:00"),
            to ? ensure_zone(*to) : day_text(today + 5, "23:59:59")};
}

}  // namespace kelvra

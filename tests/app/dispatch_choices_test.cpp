#include <chrono>

#include <gtest/gtest.h>

#include "dispatch_choices.hpp"

namespace kelvra {
namespace {

std::int64_t at_noon(int y, unsigned m, unsigned d) {
    namespace c = std::chrono;
    const c::sys_days day{c::year{y} / c::month{m} / c::day{d}};
    return day.time_since_epoch() / c::seconds{1} + 12 * 3600;
}

TEST(DepartureWindow, DefaultsAroundToday) {
    struct Case {
        std::int64_t now;
        DepartureWindow expected;
    };
    const Case cases[] = {
        {at_noon(2026, 3, 1), {"2026-02-28T00:00:00Z", "2026-03-06T23:59:59Z"}},
        {at_noon(2024, 3, 1), {"2024-02-29T00:00:00Z", "2024-03-06T23:59:59Z"}},
        {at_noon(2026, 12, 31), {"2026-12-30T00:00:00Z", "2027-01-05T23:59:59Z"}},
        {at_noon(2026, 12, 31) + 11 * 3600 + 3599, {"2026-12-30T00:00:00Z", "2027-01-05T23:59:59Z"}},
        {-5, {"1969-12-31T00:00:00Z", "1970-01-06T23:59:59Z"}},
    };
    for (const auto& c : cases) EXPECT_EQ(departure_window(std::nullopt, std::nullopt, c.now), c.expected);
}

TEST(DepartureWindow, GivenTimesWinAndGetAZone) {
    const auto w = departure_window("2026-05-01T06:00", "2026-05-02T06:00:00+02:00", at_noon(2026, 3, 1));
    EXPECT_EQ(w, (DepartureWindow{"2026-05-01T06:00Z", "2026-05-02T06:00:00+02:00"}));
    EXPECT_EQ(departure_window(std::nullopt, "2026-05-02T06:00Z", at_noon(2026, 3, 1)).start, "2026-02-28T00:00:00Z");
}

}  // namespace
}  // namespace kelvra

#pragma once
// One frame of the analytics screen: the header with tabs, spinner, window, tenant and
// hints; the tenant chooser; the active tab's chart or its placeholder.
#include <cstdint>
#include <string>
#include <vector>

#include "tui-kit/bar_chart.hpp"
#include "tui-kit/cell_buffer.hpp"
#include "tui/analytics/analytics_state.hpp"

namespace kelvra {

// What the chart box shows besides the bars.
struct ChartCaption {
    std::string title;
    std::string legend;
    Color colour;  // of the box border and the title
};

// The whole frame into `buf` (its area is the console); stores the visible chart rows in
// `page_rows` when a chart is drawn. The control-character and ASCII passes are the loop's.
void draw_analytics_screen(Buffer& buf, AnalyticsState& state);

// The chart box: `bars` are the visible rows from index `first` of `total`; `max` is the
// largest bar value over all rows.
void draw_analytics_chart(Buffer& buf, const Rect& area, const std::vector<ChartBar>& bars, std::uint64_t max,
                          std::uint64_t total, std::uint64_t first, const ChartCaption& caption);

// Fuel and delay figures: "999", then thousands "2K", then millions with one decimal "1.2M";
// halves go to the even neighbour.
std::string analytics_number_text(std::uint64_t value);

// The bar values: fuel's avg_trip_fuel held to 0..1000000000 and cut to a whole number;
// delay minutes and flight counts below 1 are 0.
std::uint64_t fuel_bar_value(const std::optional<double>& avg_trip_fuel);
std::uint64_t count_bar_value(const std::optional<std::int64_t>& count);

}  // namespace kelvra

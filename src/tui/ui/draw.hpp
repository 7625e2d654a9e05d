#pragma once
// The board's frame: header line, flight list, detail panel, footer and popup, drawn from
// the state into a cell buffer. Panes read the state and write back only their layout facts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tui-kit/cell_buffer.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/state.hpp"

namespace kelvra {

// One whole frame into `area` (the whole screen).
void draw_frame(Buffer& buf, const Rect& area, AppState& state);

// The flight list's width for a board `width` columns wide: 38 %, 44 % or 40 %, at most 74.
std::uint16_t flight_list_width(std::uint16_t width);

void draw_flight_list(Buffer& buf, const Rect& area, AppState& state);
void draw_header(Buffer& buf, const Rect& area, const AppState& state);
void draw_footer(Buffer& buf, const Rect& area, const AppState& state);

// "T-1:05", "+0:01", "T-2d"; kAbsent without a time.
std::string relative_time_text(const std::optional<UtcTime>& time, const UtcTime& now);
// "<1m", "59m", "1h01m", "2d" from whole seconds.
std::string compact_age_text(std::int64_t seconds);
// "UTC", "UTC+2", "UTC-3:30" from seconds east of UTC.
std::string zone_label(int offset_seconds);

// The list's title: " Flights [Next 12h] 3/120 · 2 unseen (1 hidden) ".
std::string flight_list_title(const AppState& state);
// The list's column keys shown in a pane whose inside is `inner_width` wide.
std::vector<std::string> flight_list_columns(const AppState& state, std::uint16_t inner_width);

// The header's segments left after fitting into `width` columns, as plain texts.
std::vector<std::string> header_segment_texts(const AppState& state, std::uint16_t width);

}  // namespace kelvra

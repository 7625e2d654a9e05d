#pragma once
// The exception board on screen: its frame, the flights pane, the detail and history pane
// and the bottom row of key hints.
#include <cstdint>
#include <string>
#include <vector>

#include "tui-kit/cell_buffer.hpp"
#include "tui/state.hpp"

namespace kelvra {

// The board's frame, both panes and the bottom row into the body below the header.
void draw_exception_board(Buffer& buf, const Rect& area, AppState& state, const UtcTime& now);

// Rows of the detail pane when the panes are stacked in a panes area `height` rows high.
std::uint16_t stacked_detail_height(std::uint16_t height, bool detail_focused);

void draw_exception_flights(Buffer& buf, const Rect& area, const AppState& state, const UtcTime& now);
// Writes `exceptions.history_page`: the rows the exception list had in this frame.
void draw_exception_detail(Buffer& buf, const Rect& area, AppState& state, const UtcTime& now, bool side_by_side);
void draw_exception_footer(Buffer& buf, const Rect& area, const AppState& state);

// The hints of the bottom row that fit in `width` columns, as "[key] label" texts in
// their row order.
std::vector<std::string> exception_footer_hints(const AppState& state, std::uint16_t width);

}  // namespace kelvra

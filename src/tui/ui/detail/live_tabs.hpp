#pragma once
// The EVT, NOTE and WX tabs of the detail panel: status changes, handover notes, weather.
#include <optional>
#include <string_view>
#include <vector>

#include "tui-kit/widgets.hpp"
#include "tui/state.hpp"

namespace kelvra {

// The colour of a status change by its kind, compared exactly.
Style event_kind_style(std::string_view event);

// The EVT tab's fixed column header, only while entries are listed.
std::optional<Line> events_tab_header(const AppState& state);
std::vector<Line> events_tab_lines(const AppState& state);
std::vector<Line> notes_tab_lines(const AppState& state);
std::vector<Line> weather_tab_lines(const AppState& state);

// A labelled block with a hanging indent: "    " and the label in 6 columns, then the text
// wrapped at `width`, further lines 10 columns in.
void labelled_wrap(std::vector<Line>& lines, std::string_view label, std::string_view text, std::size_t width);

}  // namespace kelvra

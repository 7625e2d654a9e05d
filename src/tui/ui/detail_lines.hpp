#pragma once
// The line kinds the detail panel's tabs share, and the panel itself.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui-kit/widgets.hpp"
#include "tui/state.hpp"

namespace kelvra {

// The label padded to 16 columns in the accent colour, then the value.
Line field_line(std::string_view label, std::string value);
// "── {title} " in warn, bold.
Line section_heading(std::string_view title);
// 104 "─" in dim.
Line rule_line();
// The spinner frame for a frame counter.
std::string_view spinner_frame(std::uint64_t tick);

// The line of a slot without data: the idle text, the loading text with a spinner, or
// "Error: {}"; none when the slot holds data.
template <class T>
std::optional<Line> slot_placeholder(const Slot<T>& slot, std::string_view idle, std::string_view loading,
                                     std::uint64_t tick);
std::optional<Line> placeholder_line(SlotState state, const std::string& error, std::string_view idle,
                                     std::string_view loading, std::uint64_t tick);
template <class T>
std::optional<Line> slot_placeholder(const Slot<T>& slot, std::string_view idle, std::string_view loading,
                                     std::uint64_t tick) {
    return placeholder_line(slot.state, slot.error, idle, loading, tick);
}

// The visible window of `lines` in `body` and, when they overflow, the scrollbar over the
// panel's right border; writes `detail_scroll_max`.
void render_scrolled_lines(Buffer& buf, const Rect& body, const Rect& panel, const std::vector<Line>& lines,
                           AppState& state);

// The card of the selected flight: its change line, identity and status chips fitted to
// `width`; empty without a selected flight.
std::vector<Line> flight_card_lines(const AppState& state, const UtcTime& now, std::uint16_t width);

// A tab with lines fixed above its scrolling body.
struct TabContent {
    std::vector<Line> header;
    std::vector<Line> body;
};
// The header unscrolled at the top of `content`, the body scrolled below it.
void render_header_and_body(Buffer& buf, const Rect& content, const Rect& panel, const TabContent& tab,
                            AppState& state);
void render_header_and_body(Buffer& buf, const Rect& content, const Rect& panel, const std::vector<Line>& header,
                            const std::vector<Line>& body, AppState& state);

// The " [OFP] ATC  …" part of the panel's title, then the flight label when one is selected.
Line detail_title(const AppState& state);

void draw_detail_panel(Buffer& buf, const Rect& area, AppState& state);

}  // namespace kelvra

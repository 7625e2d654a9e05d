/*
 * Draws the detail panel and supplies the line helpers its tabs share. A draw runs from the border
 * and title to the flight card, when there is room for it, and then hands the remaining rectangle
 * to the current tab's own draw function. Scrolling tabs come back through render_header_and_body
 * or render_scrolled_lines, which work out the visible window. Along the way the panel stores its
 * inner width and the scroll limit in AppState, so drawing also updates state.
 */
#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {


constexpr const char* kDetailSpinner[] = {"⠋", "⠙", "⠹", "⠸", "⠼", "⠴", "⠦", "⠧", "⠇", "⠏"};





}  // namespace

// Counts characters rather than bytes when padding: "State" has five and gains eleven spaces. A
// label of 16 or more is left as it is, and the value follows directly.
Line field_line(std::string_view label, std::string value) {
    std::string padded(label);
    const std::size_t n = utf8::length(padded);
    if (n < 16) padded.append(16 - n, ' ');
    return Line{Span{std::move(padded), foreground(current_palette().accent)}, Span{std::move(value), {}}};
}

Line section_heading(std::string_view title) {
    return Line{Span{"── " + std::string(title) + " ", foreground(current_palette().warn, true)}};
}

Line rule_line() {
    std::string text;
    // The dash takes several bytes in UTF-8, so it is appended as a string; a fill with a single
    // char could not produce it.
    for (int i = 0; i < 104; ++i) text += "─";
    return Line{Span{std::move(text), foreground(current_palette().dim)}};
}

// The modulus must equal the number of entries in kDetailSpinner. Tick 23 picks index 3, and the
// index stays in range for every tick.
std::string_view spinner_frame(std::uint64_t tick) { return kDetailSpinner[tick % 10]; }

std::optional<Line> placeholder_line(SlotState state, const std::string& error, std::string_view idle,
                                     std::string_view loading, std::uint64_t tick) {
    const Palette& p = current_palette();
    // Loaded is the state that yields no line, which tells callers to go on to the slot's value.
    // That value may still be absent or empty, so they check it themselves.
    switch (state) {
        case SlotState::Loaded: return std::nullopt;
        case SlotState::Empty: return Line{Span{std::string(idle), foreground(p.dim)}};
        case SlotState::Loading:
            return Line{Span{std::string(loading) + " " + std::string(spinner_frame(tick)), foreground(p.dim)}};
        case SlotState::Failed: return Line{Span{"Error: " + terminal_safe(error), foreground(p.critical)}};
    }
    return std::nullopt;
}

void render_header_and_body(Buffer& buf, const Rect& content, const Rect& panel, const TabContent& tab,
                            AppState& s) {
    render_header_and_body(buf, content, panel, tab.header, tab.body, s);
}

void render_header_and_body(Buffer& buf, const Rect& content, const Rect& panel, const std::vector<Line>& header,
                            const std::vector<Line>& lines, AppState& s) {
    // Limits the header to the rows available, so the height subtraction below cannot wrap. A
    // header of three lines in a content height of two draws two and leaves a body of height 0.
    const auto rows = static_cast<std::uint16_t>(std::min<std::size_t>(header.size(), content.height));
    for (std::uint16_t i = 0; i < rows; ++i)
        draw_line(buf, content.x, static_cast<std::uint16_t>(content.y + i), header[i], content.width);
    const Rect body{content.x, static_cast<std::uint16_t>(content.y + rows), content.width,
                    static_cast<std::uint16_t>(content.height - rows)};
    render_scrolled_lines(buf, body, panel, lines, s);
}

void render_scrolled_lines(Buffer& buf, const Rect& body, const Rect& panel, const std::vector<Line>& lines,
                           AppState& s) {
    const std::size_t n = lines.size(), h = body.height;
    // The furthest first line that still fills the body: 50 lines in 20 rows give 30, and lines
    // that all fit give 0. It is rewritten on each draw because both the line count and the height
    // can change.
    s.detail_scroll_max = n > h ? n - h : 0;
    // Clamps a local copy, so a scroll position left over from longer content still shows the last
    // full window. s.detail_scroll itself is not changed here.
    const std::size_t first = std::min(s.detail_scroll, s.detail_scroll_max);
    for (std::size_t i = first; i < std::min(first + h, n); ++i)
        draw_line(buf, body.x, static_cast<std::uint16_t>(body.y + (i - first)), lines[i], body.width);
    // No scrollbar when everything fits. The width test also protects the subtraction of 1 from
    // the right edge below.
    if (n <= h || panel.width == 0) return;
    draw_scrollbar(buf, Rect{static_cast<std::uint16_t>(panel.right() - 1), panel.y, 1, panel.height}, first,
                   s.detail_scroll_max);
}


Line detail_title(const AppState& s) {
    Line line{Span{" ", {}}};
    const BoardFlightRow* flight = selected_flight(s);
    for (const TabSpec* t : tab_table()) {
        const bool current = t->id == s.tab;
        line.push_back(Span{current ? "[" + std::string(t->label) + "]" : std::string(t->label), {}});
        // title_mark is optional per tab, and it receives `flight` even when that is null. A
        // marker takes the place of the first separating space.
        const std::optional<Color> marker = t->title_mark ? t->title_mark(s, flight) : std::nullopt;
        if (marker) {
            line.push_back(Span{"•", foreground(*marker)});
            line.push_back(Span{" ", {}});
        } else {
            line.push_back(Span{current ? " " : "  ", {}});
        }
    }
    if (flight) {
        std::string label;
        if (flight->flight_number && !flight->flight_number->empty()) label = *flight->flight_number + " ";
        label += flight->dep.value_or("????") + "→" + flight->dest.value_or("????");
        const std::string spin = current_tab_loading(s) ? " " + std::string(spinner_frame(s.tick)) + " " : "";
        line.push_back(Span{spin + " " + terminal_safe(label) + " ", {}});
    }
    return line;
}

void draw_detail_panel(Buffer& buf, const Rect& area, AppState& s) {
    const Palette& p = current_palette();
    Block block;
    block.border_set = BorderSet::rounded;
    block.border_style = foreground(s.detail_focused ? p.accent : p.dim);
    block.titles.push_back(BlockTitle{detail_title(s)});
    const Rect inner = draw_block(buf, area, block);
    // Must be stored before the tab is drawn below, since tabs such as weather wrap their text to
    // this width.
    s.detail_inner_width = inner.width;
    const BoardFlightRow* flight = selected_flight(s);
    // A flight without a key gets a message instead of a tab. The scroll limit is cleared because
    // no scrolling code runs on this path to replace the previous value.
    if (flight && !flight_key_of(*flight)) {
        s.detail_scroll_max = 0;
        draw_line(buf, inner.x, inner.y,
                  Line{Span{"The hub holds no id for this flight, so there is no flight plan to show.",
                            foreground(p.dim)}},
                  inner.width);
        return;
    }
    Rect content = inner;
    // The card needs at least 14 inner rows; at 13 or fewer, the tab gets the whole area.
    if (inner.height >= 14 && flight) {
        auto card = flight_card_lines(s, s.effects->utc_now(), inner.width);
        if (!card.empty()) {
            // The rule is added before the rows are counted, so it is part of the space taken from
            // the tab. A card of five lines takes six rows, and an inner height of 30 leaves 24.
            card.push_back(rule_line());
            const auto rows = static_cast<std::uint16_t>(card.size());
            for (std::uint16_t i = 0; i < rows; ++i)
                draw_line(buf, inner.x, static_cast<std::uint16_t>(inner.y + i), card[i], inner.width);
            content = Rect{inner.x, static_cast<std::uint16_t>(inner.y + rows), inner.width,
                           static_cast<std::uint16_t>(inner.height - rows)};
        }
    }
    // The tab receives `area` as well as `content`, because the scrollbar is drawn on the outer
    // border, which lies outside `content`.
    tab_spec(s.tab).draw(buf, content, area, s);
}

}  // namespace kelvra

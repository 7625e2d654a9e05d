#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/terminal_safe.hpp"
#include "models/ops/exceptions.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/exceptions/exception_texts.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/draw.hpp"
#include "tui/ui/exceptions.hpp"
#include "views/evidence_texts.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kMaxSectionRows = 9;
constexpr std::size_t kMinHeightForSection = 12;
constexpr std::size_t kMaxKindWidth = 48;


bool is_critical(const FlightExceptionRow& row) { return row.severity == "critical"; }

std::string age_text(const FlightExceptionRow& row, const UtcTime& now) {
    return compact_age_text(now.unix_seconds() - row.detected_at.unix_seconds()) + " ago";
}

std::string exc_padded(std::string text, std::size_t width) {
    const std::size_t n = utf8::length(text);
    if (n < width) text.append(width - n, ' ');
    return text;
}

std::string rule_fill(const std::string& head, std::size_t width) {
    const std::size_t n = utf8::length(head);
    std::string out;
    for (std::size_t i = n; i < width; ++i) out += "─";
    return out;
}

nlohmann::json detail_json(const FlightExceptionRow& row) {
    const auto text = row.detail.text();
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

// The type label, with the NOTAM's number when the detail names one.
std::string what_text(const FlightExceptionRow& row, const nlohmann::json& detail) {
    std::string what = terminal_safe(exception_type_label(row.exception_type));
    if (detail.is_object()) {
        const auto number = detail.find("notam_number");
        if (number != detail.end() && number->is_string() && !number->get_ref<const std::string&>().empty())
            what += " " + terminal_safe(number->get<std::string>());
    }
    return what;
}

struct PaneGeometry {
    std::size_t n = 0, section = 0, top = 0, shown = 0, cursor = 0;
};

PaneGeometry pane_geometry(const AppState& s, std::size_t n, std::size_t height) {
    PaneGeometry g;
    g.n = n;
    g.section = n > 0 && height >= kMinHeightForSection ? std::min(height / 3, kMaxSectionRows) : 0;
    g.cursor = n == 0 ? 0 : std::min(s.exceptions.history_cursor, n - 1);
    const std::size_t window = std::max<std::size_t>(height - g.section, 1);
    g.top = s.exceptions.history_top;
    if (g.cursor < g.top)
        g.top = g.cursor;
    else if (g.cursor >= g.top + window)
        g.top = g.cursor - window + 1;
    g.top = std::min(g.top, n > window ? n - window : 0);
    g.shown = std::min(height - g.section, n - g.top);
    return g;
}

std::string position_text(const PaneGeometry& g) {
    if (g.shown == 0) return {};
    return fmt::format("{}{}–{} of {}{}", g.top > 0 ? "▲ " : "", g.top + 1, g.top + g.shown, g.n,
                       g.top + g.shown < g.n ? " ▼" : "");
}

Line exception_line(const FlightExceptionRow& row, bool at_cursor, std::size_t width, const UtcTime& now,
                    const Palette& p) {
    const bool critical = is_critical(row);
    const std::string label = exc_padded(terminal_safe(exception_type_label(row.exception_type)), 5);
    const std::string age = age_text(row, now);
    const std::size_t used = utf8::length(label) + utf8::length(age) + 6;
    const std::size_t room = width > used ? width - used : 0;
    std::string summary = exception_summary(row);
    if (utf8::length(summary) > room) summary = room <= 1 ? "…" : first_chars(summary, room - 1) + "…";
    const std::size_t n = utf8::length(summary);
    return Line{
        Span{at_cursor ? "▶ " : "● ", foreground(critical ? p.critical : p.warn)},
        Span{label + " ", foreground(p.dim)},
        Span{summary, foreground(critical ? p.text : p.dim)},
        Span{std::string((room > n ? room - n : 0) + 2, ' '), foreground(p.dim)},
        Span{age, foreground(p.dim)},
    };
}

std::vector<Line> text_section(const FlightExceptionRow& row, const nlohmann::json& detail, const PaneGeometry& g,
                               std::size_t width, const UtcTime& now, const Palette& p) {
    const std::string head = fmt::format("── {} · {} · {} · {} of {} ", what_text(row, detail), terminal_safe(row.severity),
                                         age_text(row, now), g.cursor + 1, g.n);
    std::vector<Line> lines{{Span{head, foreground(is_critical(row) ? p.critical : p.warn)},
                             Span{rule_fill(head, width), foreground(p.dim)}}};
    std::vector<std::string> source;
    const auto text = detail.is_object() ? detail.find("text") : detail.end();
    if (row.exception_type == "notam_new" && detail.is_object() && text != detail.end() && text->is_string())
        source = safe_text_lines(text->get_ref<const std::string&>());
    else
        source.push_back(exception_summary(row));
    const auto pieces = wrapped_lines(source, std::max<std::size_t>(width > 2 ? width - 2 : 0, 8));
    const std::size_t rows = g.section - 1;
    for (std::size_t i = 0; i < pieces.size() && i < rows; ++i) {
        const bool cut = i + 1 == rows && pieces.size() > rows;
        lines.push_back(Line{Span{" " + pieces[i] + (cut ? " …" : ""), foreground(p.text)}});
    }
    return lines;
}

std::vector<Line> history_rows(const AppState& s, const FlightExceptionRow& row, std::size_t rows, std::size_t width,
                               const Palette& p) {
    const auto& h = s.exceptions.history;
    const bool ours = h.awaited == FlightTarget{row.id};
    if (!ours || (h.state != SlotState::Loaded && h.state != SlotState::Failed))
        return {Line{Span{" Loading… " + std::string(spinner_frame(s.tick)), foreground(p.dim)}}};
    if (h.state == SlotState::Failed) return {Line{Span{" Error: " + terminal_safe(h.error), foreground(p.critical)}}};
    if (!h.value || h.value->empty())
        return {Line{Span{" Nothing was recorded about this exception: it predates the evidence log.", foreground(p.dim)}}};
    const auto& events = *h.value;
    std::vector<Line> out;
    std::size_t first = 0;
    if (events.size() > rows) {
        out.push_back(Line{Span{fmt::format(" … {} earlier event(s) not shown", events.size() - rows + 1), foreground(p.dim)}});
        first = events.size() - rows + 1;
    }
    const std::size_t measured_from = events.size() > rows ? events.size() - rows : 0;
    std::size_t kind_width = 0;
    for (std::size_t i = measured_from; i < events.size(); ++i)
        kind_width = std::max(kind_width, utf8::length(terminal_safe(evidence_kind_text(events[i]))));
    kind_width = std::min(kind_width, kMaxKindWidth);
    for (std::size_t i = first; i < events.size(); ++i) {
        const auto& e = events[i];
        const std::string text = fmt::format(" {}  {}  {}", format_utc_day_clock(e.at),
                                             exc_padded(terminal_safe(evidence_kind_text(e)), kind_width),
                                             terminal_safe(actor_text(e)));
        out.push_back(Line{Span{first_chars(text, width), foreground(p.text, e.type == "exception.acknowledged")}});
    }
    return out;
}

std::vector<Line> history_section(const AppState& s, const FlightExceptionRow& row, const nlohmann::json& detail,
                                  const PaneGeometry& g, std::size_t width, const Palette& p) {
    const std::string head = fmt::format("── History · {} · {} of {} ", what_text(row, detail), g.cursor + 1, g.n);
    std::vector<Line> lines{{Span{head, foreground(p.accent)}, Span{rule_fill(head, width), foreground(p.dim)}}};
    for (auto& l : history_rows(s, row, g.section - 1, width, p)) lines.push_back(std::move(l));
    return lines;
}

void draw_frame_of_pane(Buffer& buf, const Rect& area, const std::string& title, const std::string& position,
                        Color focus, bool side_by_side, const Palette& p) {
    if (side_by_side) {
        Block block;
        block.border_set = BorderSet::rounded;
        block.border_style = foreground(focus);
        block.titles.push_back(BlockTitle{Line{Span{" " + title + " ", foreground(focus, true)}}});
        block.titles.push_back(BlockTitle{Line{Span{" " + position + " ", foreground(p.dim)}}, true});
        draw_block(buf, area, block);
        return;
    }
    const std::string first = "── " + title + " ";
    const std::string last = position.empty() ? std::string() : " " + position + " ──";
    const std::size_t used = utf8::length(first) + utf8::length(last);
    std::string fill;
    for (std::size_t i = used; i < area.width; ++i) fill += "─";
    draw_line(buf, area.x, area.y,
              Line{Span{first, foreground(focus)}, Span{fill, foreground(p.dim)}, Span{last, foreground(p.dim)}},
              area.width);
}

}  // namespace

void draw_exception_detail(Buffer& buf, const Rect& area, AppState& s, const UtcTime& now, bool side_by_side) {
    const Palette& p = current_palette();
    const auto& flights = s.exceptions.flights;
    const FlightExceptionSummary* flight = nullptr;
    if (flights.state == SlotState::Loaded && flights.value && s.exceptions.selected < flights.value->size())
        flight = &(*flights.value)[s.exceptions.selected];
    const auto& detail = s.exceptions.detail;
    const bool loaded = detail.state == SlotState::Loaded && detail.value;
    const std::size_t n = flight && loaded ? detail.value->size() : 0;

    Rect inner;
    if (side_by_side) {
        inner = Rect{static_cast<std::uint16_t>(area.x + 1), static_cast<std::uint16_t>(area.y + 1),
                     static_cast<std::uint16_t>(area.width > 2 ? area.width - 2 : 0),
                     static_cast<std::uint16_t>(area.height > 2 ? area.height - 2 : 0)};
    } else {
        inner = Rect{area.x, static_cast<std::uint16_t>(area.y + 1), area.width,
                     static_cast<std::uint16_t>(area.height > 0 ? area.height - 1 : 0)};
    }
    const std::size_t width = inner.width, height = inner.height;
    const PaneGeometry g = pane_geometry(s, n, height);
    s.exceptions.history_page = height - g.section;

    std::string title;
    if (flight) title = loaded ? fmt::format("{} · {} exceptions", exception_flight_label(*flight), n)
                               : exception_flight_label(*flight);
    if (area.height > 0)
        draw_frame_of_pane(buf, area, title, position_text(g), s.exceptions.detail_focused ? p.accent : p.dim,
                           side_by_side, p);
    if (!flight || height == 0) return;
    if (detail.state == SlotState::Empty || detail.state == SlotState::Loading) {
        draw_line(buf, inner.x, inner.y,
                  Line{Span{"Loading… " + std::string(spinner_frame(s.tick)), foreground(p.dim)}}, inner.width);
        return;
    }
    if (detail.state == SlotState::Failed) {
        draw_line(buf, inner.x, inner.y, Line{Span{"Error: " + terminal_safe(detail.error), foreground(p.critical)}},
                  inner.width);
        return;
    }
    const auto& rows = *detail.value;
    for (std::size_t i = 0; i < g.shown; ++i) {
        const std::size_t index = g.top + i;
        const auto y = static_cast<std::uint16_t>(inner.y + i);
        draw_line(buf, inner.x, y, exception_line(rows[index], index == g.cursor, width, now, p), inner.width);
        if (index == g.cursor && s.exceptions.detail_focused)
            buf.set_style(Rect{inner.x, y, inner.width, 1}, Style{Color::none(), p.selection_bg, true});
    }
    if (g.section == 0) return;
    const auto& row = rows[g.cursor];
    const nlohmann::json d = detail_json(row);
    const auto lines = s.exceptions.history_view ? history_section(s, row, d, g, width, p)
                                                 : text_section(row, d, g, width, now, p);
    const auto section_y = static_cast<std::uint16_t>(inner.y + height - g.section);
    for (std::size_t i = 0; i < lines.size() && i < g.section; ++i)
        draw_line(buf, inner.x, static_cast<std::uint16_t>(section_y + i), lines[i], inner.width);
}

}  // namespace kelvra

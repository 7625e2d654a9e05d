#include <fmt/format.h>

#include <algorithm>

#include "core/terminal_safe.hpp"
#include "models/ops/exceptions.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/cell_fit.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "tui-kit/theme.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/exceptions/exception_texts.hpp"
#include "tui/ui/draw.hpp"
#include "tui/ui/exceptions.hpp"

namespace kelvra {
namespace {

constexpr std::uint16_t kHeadRows = 3;

// Widths count characters; a longer text is never cut.
std::string horizon_strip(Horizon selected) {
    constexpr Horizon kHorizons[] = {Horizon::Next6h, Horizon::Next12h, Horizon::Today, Horizon::All};
    return join_texts(kHorizons, " ", [selected](Horizon h) {
        return fmt::format(fmt::runtime(h == selected ? "[{}]" : " {} "), horizon_label(h));
    });
}

std::string counts_text(const AppState& s) {
    if (s.exceptions.flights.state != SlotState::Loaded || !s.exceptions.flights.value) return {};
    const auto& rows = *s.exceptions.flights.value;
    const auto n = static_cast<std::int64_t>(rows.size());
    if (s.exceptions.flights_total > n)
        return fmt::format("{} of {} flights, soonest first", n, s.exceptions.flights_total);
    std::int64_t exceptions = 0;
    for (const auto& r : rows) exceptions += r.total;
    return fmt::format("{} flights · {} exceptions", n, exceptions);
}

std::string std_text(const std::optional<UtcTime>& std_time, const UtcTime& now) {
    if (!std_time) return std::string(kAbsent);
    const bool today = std_time->day_number() == now.day_number();
    return today ? format_utc_clock(*std_time) : format_utc_day_clock(*std_time);
}

std::string route_cell(const FlightExceptionSummary& f) {
    if (f.dep && f.dest) return terminal_safe(*f.dep + "→" + *f.dest);
    return f.canonical_id.to_string().substr(0, 8) + "…";
}

Line flight_line(const FlightExceptionSummary& f, const UtcTime& now, const Palette& p) {
    const std::string number =
        f.flight_number && !f.flight_number->empty() ? terminal_safe(*f.flight_number) : std::string(kAbsent);
    return Line{
        Span{"● ", f.critical > 0 ? foreground(p.critical, true) : foreground(p.warn)},
        Span{padded(number, 9) + " ", foreground(p.accent)},
        Span{padded(route_cell(f), 12) + " ", foreground(p.text)},
        Span{padded(std_text(f.std, now), 9) + " ", foreground(p.text)},
        Span{padded(relative_time_text(f.std, now), 8, Align::right) + " ", foreground(p.text)},
        Span{padded(std::to_string(f.critical), 5, Align::right) + "  ",
             f.critical > 0 ? foreground(p.critical, true) : foreground(p.dim)},
        Span{padded(std::to_string(f.warn), 4, Align::right) + "  ",
             f.warn > 0 ? foreground(p.warn, true) : foreground(p.dim)},
        Span{exception_types_text(f.types), foreground(p.dim)},
    };
}

void draw_head(Buffer& buf, const Rect& area, const AppState& s, const Palette& p) {
    const Line strip{Span{horizon_strip(s.exceptions.horizon), foreground(p.text)},
                     Span{fmt::format("    {}    {}", s.exceptions.show_all ? "all" : "open", counts_text(s)),
                          foreground(p.dim)}};
    draw_line(buf, area.x, area.y, strip, area.width);
    if (area.height < 2) return;
    const std::string headings = "    " + padded("FLIGHT", 9) + " " + padded("ROUTE", 12) + " " + padded("STD(Z)", 9) +
                                 " " + padded("IN", 8, Align::right) + " " + padded("CRIT", 5, Align::right) + "  " +
                                 padded("WARN", 4, Align::right) + "  TYPES";
    draw_line(buf, area.x, static_cast<std::uint16_t>(area.y + 1), Line{Span{headings, foreground(p.accent, true)}},
              area.width);
}

}  // namespace

void draw_exception_flights(Buffer& buf, const Rect& area, const AppState& s, const UtcTime& now) {
    const Palette& p = current_palette();
    draw_head(buf, area, s, p);
    if (area.height <= kHeadRows) return;
    const Rect body{area.x, static_cast<std::uint16_t>(area.y + kHeadRows), area.width,
                    static_cast<std::uint16_t>(area.height - kHeadRows)};
    const auto& slot = s.exceptions.flights;
    if (slot.state == SlotState::Failed) {
        draw_line(buf, body.x, body.y, Line{Span{"Error: " + terminal_safe(slot.error), foreground(p.critical)}},
                  body.width);
        return;
    }
    if (slot.state != SlotState::Loaded || !slot.value) return;
    if (slot.value->empty()) {
        const std::string text =
            fmt::format("Nothing to look at: no {} exceptions for {}. [H] widens the horizon.",
                        s.exceptions.show_all ? "all" : "open", lowercase_simple(horizon_label(s.exceptions.horizon)));
        draw_line(buf, body.x, body.y, Line{Span{text, foreground(p.dim)}}, body.width);
        return;
    }
    ListView view;
    for (const auto& f : *slot.value) view.items.push_back(flight_line(f, now, p));
    const std::size_t selected = std::min(s.exceptions.selected, view.items.size() - 1);
    view.selected = static_cast<std::ptrdiff_t>(selected);
    view.offset = selected >= body.height ? selected - body.height + 1 : 0;
    view.highlight = Style{p.text, p.selection_bg, true};
    view.highlight_replaces = true;
    draw_list(buf, body, view);
}

}  // namespace kelvra

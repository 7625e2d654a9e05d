/*
 * Lays out the loaded flight plan's route as fixed-width text: the FIR list with overflight costs
 * on one tab, the waypoint table on the other. Both tabs read the same ofp_slot, so they show the
 * same idle, loading or error line until it is loaded. The cell helpers pad a missing value to its
 * column's width, which keeps rows aligned under headings typed as literal strings. Changing a
 * cell width therefore means changing the matching heading too.
 */
#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "models/flight/ofp.hpp"
#include "text-fmt/text_fmt.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

constexpr const char* kNone = "—";

Style route_role(Color c, bool bold = false) { return Style{c, Color::none(), bold}; }

std::string safe(const std::optional<std::string>& text) { return text ? terminal_safe(*text) : std::string(); }

// Only an absent value becomes a dash; zero is formatted as a number. `width` must equal the width
// inside `pattern`, or rows with missing values fall out of line.
template <class T>
std::string or_dash(const std::optional<T>& value, fmt::format_string<const T&> pattern, int width) {
    if (value) return fmt::format(pattern, *value);
    return fmt::format("{:>{}}", kNone, width);
}

// Accepts 0 to 1440 minutes and shows a dash for values outside that range. 75 gives 75 / 60 = 1
// and 75 % 60 = 15, so "01:15"; 1440 gives "24:00". The outer format right-aligns the result in
// nine columns.
std::string leg_time(const std::optional<std::int32_t>& minutes) {
    if (!minutes || *minutes < 0 || *minutes > 1440) return fmt::format("{:>9}", kNone);
    return fmt::format("{:>9}", fmt::format("{:02}:{:02}", *minutes / 60, *minutes % 60));
}

std::string first_character(const std::optional<std::string>& text) {
    if (!text || text->empty()) return " ";
    std::size_t end = 0;
    // Moves `end` past the first character, so the cut below does not split a multi-byte one.
    utf8::next(*text, end);
    return terminal_safe(text->substr(0, end));
}

// The cell widths 7, 4, 9, 10, 7, 5, 11, 9 and 9 match the heading in rte_tab_content. The FIR
// comes last, after two spaces, because it is not padded.
Line route_point_line(const OfpRoutePoint& p) {
    const Style plain{};
    return Line{
        Span{p.ident ? fmt::format("{:<7}", terminal_safe(*p.ident)) : fmt::format("{:<7}", kNone), plain},
        Span{or_dash<std::int32_t>(p.flight_level, "{:>4}", 4), plain},
        Span{or_dash<double>(p.lat, "{:>+9.3f}", 9), plain},
        Span{or_dash<double>(p.lon, "{:>+10.3f}", 10), plain},
        Span{or_dash<double>(p.wind_component, "{:>+7.0f}", 7), plain},
        Span{fmt::format("{:>5}", first_character(p.climb_descent)), plain},
        Span{or_dash<double>(p.fuel_remaining, "{:>11.0f}", 11), plain},
        Span{or_dash<double>(p.leg_distance_nm, "{:>9.0f}", 9), plain},
        Span{leg_time(p.leg_minutes), plain},
        Span{"  " + safe(p.fir), route_role(current_palette().dim)},
    };
}

// Totals are optional one by one, and an absent total drops its whole line. Without rows per FIR
// the block ends after the totals, with no table heading.
void add_overflight_costs(std::vector<Line>& out, const OverflightCosts& costs) {
    const Palette& p = current_palette();
    const std::string currency = costs.currency ? terminal_safe(*costs.currency) : kNone;
    out.push_back(section_heading("Overflight Costs"));
    if (costs.total_overflight)
        out.push_back(field_line("Overflight", fmt::format("{:.2f} {}", *costs.total_overflight, currency)));
    if (costs.total_terminal)
        out.push_back(field_line("Terminal", fmt::format("{:.2f} {}", *costs.total_terminal, currency)));
    if (costs.by_fir.empty()) return;
    out.push_back({});
    out.push_back(Line{Span{"FIR        Dist NM          Cost", route_role(p.accent, true)}});
    out.push_back(rule_line());
    for (const auto& row : costs.by_fir) {
        const Style plain{};
        out.push_back(Line{
            Span{fmt::format("{:<8}", row.fir ? terminal_safe(*row.fir) : kNone), plain},
            Span{or_dash<double>(row.distance_nm, "{:>10.0f}", 10), plain},
            Span{row.cost ? fmt::format("    {:>10.2f} {}", *row.cost, currency) : fmt::format("    {:>10}", kNone),
                 plain},
        });
    }
}

}  // namespace

std::vector<Line> fir_tab_lines(const AppState& s) {
    if (auto p = slot_placeholder(s.ofp_slot, "Select a flight to load FIR data", "Loading…", s.tick)) return {*p};
    if (!s.ofp_slot.value) return {};
    const OfpRoute& route = s.ofp_slot.value->route;
    std::vector<Line> out;
    // The FIR list and the costs are independent: an empty list drops its section, and the cost
    // part still follows.
    if (!route.firs.empty()) {
        std::string joined;
        for (const auto& fir : route.firs) {
            if (!joined.empty()) joined += "  ";
            joined += fir;
        }
        out.push_back(section_heading("FIR Traversed"));
        out.push_back(Line{Span{terminal_safe(collapse_ws(joined)), {}}});
        out.push_back({});
    }
    if (!route.overflight_costs) {
        out.push_back(Line{Span{"No overflight cost data", route_role(current_palette().dim)}});
        return out;
    }
    add_overflight_costs(out, *route.overflight_costs);
    return out;
}

TabContent rte_tab_content(const AppState& s) {
    // The placeholder goes into the header part and the body stays empty, so there is nothing to
    // scroll. The message for an empty route below is placed the same way.
    if (auto p = slot_placeholder(s.ofp_slot, "Select a flight to load route", "Loading…", s.tick)) return {{*p}, {}};
    if (!s.ofp_slot.value) return {};
    const auto& points = s.ofp_slot.value->route.points;
    const Palette& p = current_palette();
    if (points.empty()) return {{Line{Span{"No route points available", route_role(p.dim)}}}, {}};
    TabContent tab;
    // These three lines are kept apart from the waypoint rows so that the column names can stay in
    // view while the rows scroll.
    tab.header = {
        section_heading(fmt::format("Route Points ({} waypoints)", points.size())),
        Line{Span{"IDENT    FL      LAT       LON  WCOMP  C/D   FUEL REM  LEG DST LEG TIME  FIR",
                  route_role(p.accent, true)}},
        rule_line(),
    };
    tab.body.reserve(points.size());
    for (const auto& point : points) tab.body.push_back(route_point_line(point));
    return tab;
}

}  // namespace kelvra

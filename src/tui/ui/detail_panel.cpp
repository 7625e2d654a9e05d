#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/text_fmt.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

Style detail_role(Color c, bool bold = false) { return Style{c, Color::none(), bold}; }

constexpr const char* kDetailSpinner[] = {"⠋", "⠙", "⠹", "⠸", "⠼", "⠴", "⠦", "⠧", "⠇", "⠏"};

std::string uppercase_ascii_letters(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string plan_text(const std::optional<std::string>& text) { return text ? terminal_safe(collapse_ws(*text)) : ""; }

std::string time_text(const std::optional<UtcTime>& t) { return t ? format_utc_minute(*t) : ""; }

std::string mass_text(double mass, const std::string& unit) { return fmt::format("{:.0f} {}", mass, unit); }

}  // namespace

Line field_line(std::string_view label, std::string value) {
    std::string padded(label);
    const std::size_t n = utf8::length(padded);
    if (n < 16) padded.append(16 - n, ' ');
    return Line{Span{std::move(padded), detail_role(current_palette().accent)}, Span{std::move(value), {}}};
}

Line section_heading(std::string_view title) {
    return Line{Span{"── " + std::string(title) + " ", detail_role(current_palette().warn, true)}};
}

Line rule_line() {
    std::string text;
    for (int i = 0; i < 104; ++i) text += "─";
    return Line{Span{std::move(text), detail_role(current_palette().dim)}};
}

std::string_view spinner_frame(std::uint64_t tick) { return kDetailSpinner[tick % 10]; }

std::optional<Line> placeholder_line(SlotState state, const std::string& error, std::string_view idle,
                                     std::string_view loading, std::uint64_t tick) {
    const Palette& p = current_palette();
    switch (state) {
        case SlotState::Loaded: return std::nullopt;
        case SlotState::Empty: return Line{Span{std::string(idle), detail_role(p.dim)}};
        case SlotState::Loading:
            return Line{Span{std::string(loading) + " " + std::string(spinner_frame(tick)), detail_role(p.dim)}};
        case SlotState::Failed: return Line{Span{"Error: " + terminal_safe(error), detail_role(p.critical)}};
    }
    return std::nullopt;
}

void render_header_and_body(Buffer& buf, const Rect& content, const Rect& panel, const TabContent& tab,
                            AppState& s) {
    render_header_and_body(buf, content, panel, tab.header, tab.body, s);
}

void render_header_and_body(Buffer& buf, const Rect& content, const Rect& panel, const std::vector<Line>& header,
                            const std::vector<Line>& lines, AppState& s) {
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
    s.detail_scroll_max = n > h ? n - h : 0;
    const std::size_t first = std::min(s.detail_scroll, s.detail_scroll_max);
    for (std::size_t i = first; i < std::min(first + h, n); ++i)
        draw_line(buf, body.x, static_cast<std::uint16_t>(body.y + (i - first)), lines[i], body.width);
    if (n <= h || panel.width == 0) return;
    draw_scrollbar(buf, Rect{static_cast<std::uint16_t>(panel.right() - 1), panel.y, 1, panel.height}, first,
                   s.detail_scroll_max);
}

std::vector<Line> ofp_tab_lines(const OperationalFlightPlan& plan) {
    std::vector<Line> out;
    const std::string unit = plan.mass_unit ? plan_text(plan.mass_unit) : "—";
    out.push_back(field_line("Flight", plan_text(plan.flight_number)));
    out.push_back(field_line("Source", terminal_safe(uppercase_ascii_letters(plan.source.name)) + " " +
                                           terminal_safe(collapse_ws(plan.source.id))));
    out.push_back(field_line("DEP", plan_text(plan.departure)));
    out.push_back(field_line("DEST", plan_text(plan.destination)));
    std::string alternates;
    for (const auto& a : plan.alternates) {
        if (!alternates.empty()) alternates += ' ';
        alternates += plan_text(a);
    }
    out.push_back(field_line("Alternates", std::move(alternates)));
    out.push_back(field_line("STD", time_text(plan.times.std)));
    out.push_back(field_line("STA", time_text(plan.times.sta)));
    out.push_back(field_line("ETA", time_text(plan.times.eta)));
    out.push_back(field_line(
        "Aircraft", std::string(utf8::trim(plan_text(plan.registration) + " " + plan_text(plan.aircraft_type)))));
    out.push_back(field_line("PAX", plan.load.passengers ? std::to_string(*plan.load.passengers) : ""));
    out.push_back(field_line("FL", plan.route.cruise_level ? std::to_string(*plan.route.cruise_level) : ""));
    out.push_back(
        field_line("Route dist NM", plan.route.distance_nm ? fmt::format("{:.0f}", *plan.route.distance_nm) : ""));
    out.push_back(field_line("Mass unit", unit));
    if (plan.source.version) out.push_back(field_line("OFP version", plan_text(plan.source.version)));
    if (!plan.flight_id)
        out.push_back(Line{Span{"Outside the hub's sync window: read live from HALVO",
                                detail_role(current_palette().accent)}});
    out.push_back({});
    out.push_back(section_heading("Fuel / Weight"));
    const std::pair<const char*, const FuelFigure*> fuels[] = {
        {"Block", &plan.fuel.block},         {"Trip", &plan.fuel.trip},
        {"Taxi", &plan.fuel.taxi},           {"Minimum", &plan.fuel.minimum},
        {"Contingency", &plan.fuel.contingency}, {"Alternate", &plan.fuel.alternate},
        {"Take-off", &plan.fuel.takeoff}};
    for (const auto& [label, fuel] : fuels) {
        if (!fuel->mass) continue;
        std::string value = mass_text(*fuel->mass, unit);
        if (fuel->minutes) value += fmt::format("  {}:{:02}", *fuel->minutes / 60, std::abs(*fuel->minutes % 60));
        out.push_back(field_line(label, std::move(value)));
    }
    const std::pair<const char*, const MassFigure*> weights[] = {
        {"ZFM", &plan.weights.zero_fuel}, {"TOW", &plan.weights.takeoff}, {"Ramp mass", &plan.weights.ramp}};
    for (const auto& [label, w] : weights)
        if (w->planned) out.push_back(field_line(label, mass_text(*w->planned, unit)));
    if (!plan.crew.empty()) {
        out.push_back({});
        out.push_back(section_heading("Crew"));
        for (const auto& m : plan.crew)
            out.push_back(Line{Span{fmt::format("{:<5}", m.role ? plan_text(m.role) : "???"),
                                    detail_role(current_palette().accent)},
                               Span{fmt::format("{:<22} {}", plan_text(m.name), plan_text(m.initials)), {}}});
    }
    const auto& sid = plan.procedures.sid;
    const auto& star = plan.procedures.star;
    const std::pair<const char*, const std::optional<std::string>*> procs[] = {
        {"SID Name", sid ? &sid->name : nullptr},
        {"SID Info", sid ? &sid->info : nullptr},
        {"STAR Name", star ? &star->name : nullptr},
        {"STAR Info", star ? &star->info : nullptr}};
    if (std::any_of(std::begin(procs), std::end(procs), [](const auto& p) { return p.second && *p.second; })) {
        out.push_back({});
        out.push_back(section_heading("Procedures"));
        for (const auto& [label, text] : procs)
            if (text && *text) out.push_back(field_line(label, plan_text(*text)));
    }
    return out;
}

Line detail_title(const AppState& s) {
    Line line{Span{" ", {}}};
    const BoardFlightRow* flight = selected_flight(s);
    for (const TabSpec* t : tab_table()) {
        const bool current = t->id == s.tab;
        line.push_back(Span{current ? "[" + std::string(t->label) + "]" : std::string(t->label), {}});
        const std::optional<Color> marker = t->title_mark ? t->title_mark(s, flight) : std::nullopt;
        if (marker) {
            line.push_back(Span{"•", detail_role(*marker)});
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
    block.border_style = detail_role(s.detail_focused ? p.accent : p.dim);
    block.titles.push_back(BlockTitle{detail_title(s)});
    const Rect inner = draw_block(buf, area, block);
    s.detail_inner_width = inner.width;
    const BoardFlightRow* flight = selected_flight(s);
    if (flight && !flight_key_of(*flight)) {
        s.detail_scroll_max = 0;
        draw_line(buf, inner.x, inner.y,
                  Line{Span{"The hub holds no id for this flight, so there is no flight plan to show.",
                            detail_role(p.dim)}},
                  inner.width);
        return;
    }
    Rect content = inner;
    if (inner.height >= 14 && flight) {
        auto card = flight_card_lines(s, s.effects->utc_now(), inner.width);
        if (!card.empty()) {
            card.push_back(rule_line());
            const auto rows = static_cast<std::uint16_t>(card.size());
            for (std::uint16_t i = 0; i < rows; ++i)
                draw_line(buf, inner.x, static_cast<std::uint16_t>(inner.y + i), card[i], inner.width);
            content = Rect{inner.x, static_cast<std::uint16_t>(inner.y + rows), inner.width,
                           static_cast<std::uint16_t>(inner.height - rows)};
        }
    }
    tab_spec(s.tab).draw(buf, content, area, s);
}

}  // namespace kelvra

/*
 * Draws one frame of the analytics screen from AnalyticsState into a cell buffer.
 * draw_analytics_screen splits the area into header, optional chooser and body; the body looks at
 * the active tab's slot and shows either a text box or a chart. Charts go through
 * draw_analytics_rows, which cuts the visible page out of the rows and hands finished bars to
 * draw_analytics_chart. The state is only read, except for page_rows: drawing a chart writes it
 * and the scroll keys use it as their page step.
 */
#include "tui/analytics/analytics_draw.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "text-fmt/truncation.hpp"
#include "tui-kit/theme.hpp"
#include "tui-kit/widgets.hpp"

namespace kelvra {

// The unit is picked from the unrounded value, then the remainder decides the rounding: 2500
// leaves 500 of 1000 beside an even 2 and stays 2K, while 1500 goes up to 2K. Millions are counted
// in tenths so that no floating point is needed: 1250000 is 12 tenths with a tie, giving 1.2M.
std::string analytics_number_text(std::uint64_t v) {
    const auto rounded = [](std::uint64_t value, std::uint64_t unit) {
        std::uint64_t q = value / unit;
        const std::uint64_t r = value % unit;
        if (r * 2 > unit || (r * 2 == unit && q % 2 == 1)) ++q;
        return q;
    };
    if (v <= 999) return std::to_string(v);
    if (v <= 999999) return std::to_string(rounded(v, 1000)) + "K";
    const std::uint64_t tenths = rounded(v, 100000);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "M";
}

std::uint64_t fuel_bar_value(const std::optional<double>& avg_trip_fuel) {
    if (!avg_trip_fuel || !(*avg_trip_fuel > 0)) return 0;  // absent, negative or NaN
    // The cap comes before the cast because converting a double too large for the integer type is
    // undefined; infinity ends up as 1000000000, and 850.9 as 850.
    return static_cast<std::uint64_t>(std::min(*avg_trip_fuel, 1e9));
}

std::uint64_t count_bar_value(const std::optional<std::int64_t>& count) {
    // A negative count must not reach the cast, where it would wrap to a huge bar.
    return count && *count >= 1 ? static_cast<std::uint64_t>(*count) : 0;
}

namespace {

constexpr std::array<const char*, 10> kAnalyticsSpinner = {"⠋", "⠙", "⠹", "⠸", "⠼", "⠴", "⠦", "⠧", "⠇", "⠏"};

// The modulus must equal the array's size, so a change in the number of frames has to be made in
// both.
const char* analytics_spinner_frame(const AnalyticsState& state) { return kAnalyticsSpinner[state.spinner_tick % 10]; }


// Hub text on one row: no control characters, no line breaks.
std::string analytics_cell_text(std::string_view text) {
    std::string safe = terminal_safe(text);
    std::replace(safe.begin(), safe.end(), '\n', ' ');
    return safe;
}

Block analytics_box(Color border) {
    Block block;
    block.border_set = BorderSet::rounded;
    block.border_style = foreground(border);
    return block;
}

void draw_analytics_header(Buffer& buf, const Rect& area, const AnalyticsState& state, const Palette& p) {
    Block block = analytics_box(p.accent);
    block.titles.push_back({{Span{" HALVO Analytics ", {}}}, false, false});
    const Rect inner = draw_block(buf, area, block);
    if (inner.width == 0 || inner.height == 0) return;
    Line line{Span{" ", {}}};
    constexpr std::array<std::pair<AnalyticsTab, const char*>, 3> kTabs{
        {{AnalyticsTab::Fuel, "Fuel"}, {AnalyticsTab::Delays, "Delays"}, {AnalyticsTab::Routes, "Routes"}}};
    for (const auto& [tab, label] : kTabs) {
        // Both forms add four columns to the label, so the tabs keep their places when the active
        // one changes.
        if (tab == state.tab) line.push_back({fmt::format(" [{}] ", label), foreground(p.accent, true)});
        else line.push_back({fmt::format("  {}  ", label), foreground(p.dim)});
    }
    // The idle text is as wide as the spinner's, which keeps the window and tenant from shifting
    // when loading ends.
    if (state.any_loading()) line.push_back({fmt::format(" {} ", analytics_spinner_frame(state)), foreground(p.warn)});
    else line.push_back({"   ", {}});
    line.push_back({analytics_cell_text(fmt::format(" {} -> {} ", state.from, state.to)), foreground(p.dim)});
    if (state.active_profile)
        line.push_back({analytics_cell_text(fmt::format(" ● {} ", *state.active_profile)), foreground(p.accent, true)});
    if (state.notice) line.push_back({analytics_cell_text("  ⚠ " + *state.notice), foreground(p.warn, true)});
    else line.push_back({" [Tab] Switch  [R] Refresh  [T] Tenant  [↑↓] Scroll  [Q] Quit", foreground(p.dim)});
    draw_line(buf, inner.x, inner.y, line, inner.width);
}

void draw_analytics_chooser(Buffer& buf, const Rect& area, const AnalyticsState& state, const Palette& p) {
    const Rect inner = draw_block(buf, area, analytics_box(p.warn));
    if (inner.width == 0 || inner.height == 0) return;
    Line line{Span{" Tenant: ", foreground(p.warn, true)}};
    // Nine at most, since analytics_chooser_key picks a profile by one digit from 1 to 9; later
    // profiles are not listed.
    const std::size_t shown = std::min<std::size_t>(state.profiles.size(), 9);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string& name = state.profiles[i].name;
        line.push_back({fmt::format("[{}]", i + 1), foreground(p.key, true)});
        const bool active = state.active_profile && *state.active_profile == name;
        line.push_back({analytics_cell_text(fmt::format(" {}{}  ", name, active ? " ▶" : "")), foreground(p.dim)});
    }
    line.push_back({"  [Esc] cancel", foreground(p.dim)});
    draw_line(buf, inner.x, inner.y, line, inner.width);
}

// A body that is a text and not a chart.
void draw_analytics_placeholder(Buffer& buf, const Rect& area, const std::vector<std::string>& texts, Color colour) {
    Block block;
    block.border_set = BorderSet::rounded;
    const Rect inner = draw_block(buf, area, block);
    std::vector<Line> lines;
    for (const std::string& text : texts) lines.push_back({Span{analytics_cell_text(text), foreground(colour)}});
    draw_paragraph(buf, inner, lines, false);
}

std::string analytics_route_label(const std::optional<std::string>& dep, const std::optional<std::string>& dest) {
    return fmt::format("{} → {}", dep.value_or("????"), dest.value_or("????"));
}

// The per-tab parts of a chart: caption, colours and how one row becomes a bar.
struct ChartKind {
    ChartCaption caption;
    Color bar, value;
};

// `value_of` gives a row's bar value; `make_bar` the bar of a visible row.
template <class Row, class ValueOf, class MakeBar>
void draw_analytics_rows(Buffer& buf, const Rect& area, AnalyticsState& state, const std::vector<Row>& rows,
                         const ChartKind& kind, ValueOf value_of, MakeBar make_bar) {
    const std::uint64_t total = rows.size();
    // Two rows go to the box border. The test keeps the unsigned subtraction from wrapping in a
    // tiny area and leaves a page of at least 1.
    const std::uint64_t page = area.height > 2 ? area.height - 2u : 1u;
    // scroll_analytics pages by this height; a placeholder leaves the value of the last chart in
    // place.
    state.page_rows = page;
    // The offset is clamped for this frame without changing state.scroll, which may lie too far
    // down after the window grows: with 30 rows, a page of 10 and a scroll of 25, first is 20.
    // Because first never exceeds total, the subtraction for count cannot wrap.
    const std::uint64_t first = std::min<std::uint64_t>(state.scroll, total < page ? 0 : total - page);
    const std::uint64_t count = std::min(total - first, page);
    // The maximum covers the hidden rows too, so bar lengths keep their scale while scrolling.
    std::uint64_t max = 0;
    for (const Row& row : rows) max = std::max(max, value_of(row));
    std::vector<ChartBar> bars;
    bars.reserve(count);
    for (std::uint64_t i = first; i < first + count; ++i) {
        ChartBar bar = make_bar(rows[i], value_of(rows[i]));
        bar.bar_style = foreground(kind.bar);
        bar.value_style = foreground(kind.value, true);
        bars.push_back(std::move(bar));
    }
    draw_analytics_chart(buf, area, bars, max, total, first, kind.caption);
}

void draw_analytics_body(Buffer& buf, const Rect& area, AnalyticsState& state, const Palette& p) {
    // Returns true once it has drawn a placeholder, and the caller must then stop. After false the
    // caller takes the response with std::get, which throws if the slot holds another alternative.
    const auto not_loaded = [&](const auto& slot) {
        if (std::holds_alternative<AnalyticsLoading>(slot)) {
            draw_analytics_placeholder(buf, area, {fmt::format("Loading… {}", analytics_spinner_frame(state))}, p.dim);
            return true;
        }
        if (const auto* failed = std::get_if<AnalyticsFailed>(&slot)) {
            draw_analytics_placeholder(buf, area, {"Error: " + failed->text}, p.critical);
            return true;
        }
        return false;
    };
    switch (state.tab) {
    case AnalyticsTab::Fuel: {
        if (not_loaded(state.fuel)) return;
        const auto& rows = std::get<FuelAnalyticsResponse>(state.fuel).route_stats;
        if (rows.empty()) return draw_analytics_placeholder(buf, area, {"No fuel data for this period."}, p.dim);
        const ChartKind kind{{"Avg Planned Trip Fuel by Route",
                              " Bar length ∝ fuel consumed  ·  value = avg trip fuel ", p.accent},
                             p.accent, p.ok};
        const auto value_of = [](const FuelRouteStatRow& row) { return fuel_bar_value(row.avg_trip_fuel); };
        // The number is padded to six columns so the units line up. It is formatted from the bar
        // value, so the text shows the capped and cut fuel figure; a row without a unit is
        // labelled kg.
        draw_analytics_rows(buf, area, state, rows, kind, value_of, [](const FuelRouteStatRow& row, std::uint64_t value) {
            return ChartBar{analytics_cell_text(analytics_route_label(row.dep, row.dest)),
                            analytics_cell_text(fmt::format("{:>6}  {}", analytics_number_text(value),
                                                            row.weight_unit.value_or("kg"))),
                            value, {}, {}};
        });
        return;
    }
    case AnalyticsTab::Delays: {
        if (not_loaded(state.delays)) return;
        const auto& rows = std::get<DelayAnalyticsResponse>(state.delays).delay_codes;
        if (rows.empty())
            return draw_analytics_placeholder(
                buf, area,
                {"No delay data for this period.", "Submit post-flight data with delay_codes to populate this view."},
                p.dim);
        const ChartKind kind{{"Total Delay Minutes by IATA Code",
                              " Bar length ∝ total delay minutes  ·  IATA code + description on the left ", p.warn},
                             p.warn, p.critical};
        const auto value_of = [](const DelayCodeRow& row) { return count_bar_value(row.total_delay_min); };
        draw_analytics_rows(buf, area, state, rows, kind, value_of, [](const DelayCodeRow& row, std::uint64_t value) {
            // The code comes first, so the cut at 22 characters takes from the description before
            // it reaches the code.
            const std::string label =
                truncate_chars(fmt::format("{} {}", row.code.value_or("??"), row.description.value_or("")), 22);
            return ChartBar{analytics_cell_text(label),
                            fmt::format("{:>5} min", analytics_number_text(value)), value, {}, {}};
        });
        return;
    }
    case AnalyticsTab::Routes: {
        if (not_loaded(state.routes)) return;
        const auto& rows = std::get<RouteAnalyticsResponse>(state.routes).routes;
        if (rows.empty()) return draw_analytics_placeholder(buf, area, {"No route data for this period."}, p.dim);
        const ChartKind kind{{"Flight Count by Route",
                              " Bar length ∝ number of flights  ·  longer = busiest route ", p.ok},
                             p.ok, p.accent};
        const auto value_of = [](const RouteAnalyticsRow& row) { return count_bar_value(row.flight_count); };
        // The count is printed in full, unlike the figures of the other two tabs: 1500 reads 1500
        // flights here, where the delay tab shows 2K min.
        draw_analytics_rows(buf, area, state, rows, kind, value_of, [](const RouteAnalyticsRow& row, std::uint64_t value) {
            return ChartBar{analytics_cell_text(analytics_route_label(row.dep, row.dest)),
                            fmt::format("{:>4} flights", value), value, {}, {}};
        });
        return;
    }
    }
}

}  // namespace

void draw_analytics_chart(Buffer& buf, const Rect& area, const std::vector<ChartBar>& bars, std::uint64_t max,
                          std::uint64_t total, std::uint64_t first, const ChartCaption& caption) {
    const std::uint64_t count = bars.size();
    std::string indicator;
    // The range appears when some rows are hidden. first is zero-based, so a first of 20 with 10
    // bars out of 30 rows reads 21-30 of 30.
    if (count < total)
        indicator = fmt::format("  [{}-{} of {}  ↑↓ PgUp PgDn]", first + 1, first + count, total);
    Block block = analytics_box(caption.colour);
    block.titles.push_back({{Span{fmt::format(" {}{} ", caption.title, indicator), {}}}, false, false});
    block.titles.push_back({{Span{caption.legend, foreground(current_palette().dim)}}, false, true});
    const Rect inner = draw_block(buf, area, block);
    draw_bar_chart(buf, inner, bars, max);
}

void draw_analytics_screen(Buffer& buf, AnalyticsState& state) {
    const Palette& p = current_palette();
    // The order of the three constraints fixes the indices used below. A closed chooser gets a
    // height of 0, so parts[1] exists either way and the body takes the rows it gives up.
    const std::vector<Rect> parts = split(buf.area(), Direction::vertical,
                                          {Constraint::length(3), Constraint::length(state.chooser_open ? 3 : 0),
                                           Constraint::fill()});
    draw_analytics_header(buf, parts[0], state, p);
    if (state.chooser_open) draw_analytics_chooser(buf, parts[1], state, p);
    draw_analytics_body(buf, parts[2], state, p);
}

}  // namespace kelvra

/*
 * Turns analytics answers from the hub into printable reports, and the user's window into the
 * query sent for them. Each hub row is converted to a table row of ready texts, with a mark for
 * values the hub left out, and the tables are rendered from those. The fuel report joins three
 * sections, each with its own empty text; the delay and route reports share one single-table
 * layout. The `top` limit is applied here, to rows already received, and a note tells the reader
 * when rows were held back.
 */
#include "commands/analytics/analytics_report.hpp"

#include <fmt/format.h>

#include "commands/output/number_text.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {


// Works on ASCII letters only and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
std::string ascii_upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Only a missing value gets the mark; a text that is present but empty stays an empty cell.
std::string text_cell(const std::optional<std::string>& text) { return text ? *text : std::string(kAbsent); }

std::string whole_cell(const std::optional<double>& value) { return value ? whole_text(*value) : std::string(kAbsent); }

// The period is text from the hub, so it is made terminal-safe before it is printed.
std::string period_line(const AnalyticsPeriod& period) {
    return fmt::format("Period: {} -> {}\n\n", terminal_safe(period.from), terminal_safe(period.to));
}

// Callers add this only when `top` is below `total`; with 25 rows and a limit of 10 it says
// "showing top 10 of 25".
std::string top_note(std::uint64_t top, std::size_t total) {
    return fmt::format("(showing top {} of {} — use --top N for more)\n", top, total);
}

// The first `top` rows of the hub's list as the row type's table.
template <class TableRow, class HubRow, class Make>
std::string first_rows_table(const std::vector<HubRow>& list, std::uint64_t top, Make make) {
    std::vector<TableRow> rows;
    // Compared before the cast, so `top` is narrowed only when it is already below the list size.
    // A limit of 10 on 3 rows shows 3.
    const std::size_t shown = top < list.size() ? static_cast<std::size_t>(top) : list.size();
    rows.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) rows.push_back(make(list[i]));
    return render_rows(rows);
}

// Both branches must leave a blank line before the next section, so an `empty_text` passed here
// has to end in two newlines.
template <class TableRow, class HubRow, class Make>
void append_fuel_section(std::string& out, const char* title, const char* empty_text, const std::vector<HubRow>& list,
                         std::uint64_t top, Make make) {
    if (list.empty()) {
        out += empty_text;
        return;
    }
    out += fmt::format("{}\n{}\n", title, first_rows_table<TableRow>(list, top, make));
    out += top < list.size() ? top_note(top, list.size()) + "\n" : "\n";
}

// Unlike a fuel section, the table has no title, and the empty text follows the period line
// directly.
template <class TableRow, class HubRow, class Make>
std::string single_table_report(const AnalyticsPeriod& period, const std::vector<HubRow>& list, std::uint64_t top,
                                const char* empty_text, Make make) {
    std::string out = period_line(period);
    if (list.empty()) return out + empty_text;
    out += first_rows_table<TableRow>(list, top, make) + "\n";
    if (top < list.size()) out += top_note(top, list.size());
    return out;
}

}  // namespace

// The result views the strings of this object, so the object must outlive every use of the query;
// do not call it on a temporary whose query is kept.
AnalyticsQuery AnalyticsQueryTexts::query() const {
    AnalyticsQuery q{from, to};
    if (dep) q.dep = *dep;
    if (dest) q.dest = *dest;
    return q;
}

// An airport that was not given stays unset, which leaves that filter out of the query.
AnalyticsQueryTexts analytics_query_from_window(std::string_view from, std::string_view to,
                                                const std::optional<std::string>& dep,
                                                const std::optional<std::string>& dest) {
    AnalyticsQueryTexts q{ensure_zone(from), ensure_zone(to), std::nullopt, std::nullopt};
    if (dep) q.dep = ascii_upper(*dep);
    if (dest) q.dest = ascii_upper(*dest);
    return q;
}

// The outer braces are for the row type and the inner ones for its RouteFiguresRow base. Values
// are matched by position: here `third` is the take-off weight and `fourth` its unit.
FuelRouteTableRow fuel_route_table_row(const FuelRouteStatRow& row) {
    return {{text_cell(row.dep), text_cell(row.dest), integer_text(row.flights), whole_cell(row.avg_ramp_fuel),
             whole_cell(row.avg_trip_fuel), whole_cell(row.avg_tow), text_cell(row.weight_unit)}};
}

// The variance is printed with its sign, so burning more than planned can be told from burning
// less.
ActualVsPlannedTableRow actual_vs_planned_table_row(const ActualVsPlannedRow& row) {
    return {text_cell(row.dep),
            text_cell(row.dest),
            integer_text(row.flights),
            whole_cell(row.avg_planned_trip_kg),
            whole_cell(row.avg_actual_burn_kg),
            row.avg_variance_kg ? signed_whole_text(*row.avg_variance_kg) : std::string(kAbsent)};
}

FirCostTableRow fir_cost_table_row(const FirCostRow& row) {
    return {text_cell(row.fir), integer_text(row.flights), whole_cell(row.total_cost), text_cell(row.currency)};
}

// Total minutes are printed whole and the average with one decimal.
DelayTableRow delay_table_row(const DelayCodeRow& row) {
    return {text_cell(row.code), text_cell(row.description), integer_text(row.occurrences),
            row.total_delay_min ? integer_text(*row.total_delay_min) : std::string(kAbsent),
            row.avg_delay_min ? one_decimal_text(*row.avg_delay_min) : std::string(kAbsent)};
}

// Same base as the fuel rows but another meaning for the last two places: `third` is the average
// delay and `fourth` the total. Keep this order in step with the captions in columns().
RouteStatsTableRow route_stats_table_row(const RouteAnalyticsRow& row) {
    return {{text_cell(row.dep), text_cell(row.dest), integer_text(row.flight_count),
             whole_cell(row.avg_planned_fuel_kg), whole_cell(row.avg_actual_fuel_kg),
             row.avg_delay_min ? one_decimal_text(*row.avg_delay_min) : std::string(kAbsent),
             row.total_delay_min ? integer_text(*row.total_delay_min) : std::string(kAbsent)}};
}

// `top` limits each section separately: with a limit of 10, up to 30 rows can appear. An empty
// section does not stop the ones after it.
std::string fuel_report_text(const FuelAnalyticsResponse& answer, std::uint64_t top) {
    std::string out = period_line(answer.period);
    append_fuel_section<FuelRouteTableRow>(out, "Route stats", "Route stats: no data.\n\n", answer.route_stats, top,
                                           fuel_route_table_row);
    append_fuel_section<ActualVsPlannedTableRow>(out, "Actual vs planned fuel (kg)",
                                                 "Actual vs planned: no post-flight data submitted yet.\n\n",
                                                 answer.actual_vs_planned, top, actual_vs_planned_table_row);
    append_fuel_section<FirCostTableRow>(out, "FIR overflight costs", "FIR costs: no data.\n\n", answer.fir_costs, top,
                                         fir_cost_table_row);
    return out;
}

// The table row type has to be named, since it appears in no parameter; the hub row and the
// converter are deduced.
std::string delay_report_text(const DelayAnalyticsResponse& answer, std::uint64_t top) {
    return single_table_report<DelayTableRow>(answer.period, answer.delay_codes, top, "No delay data in this period.\n",
                                              delay_table_row);
}

std::string route_report_text(const RouteAnalyticsResponse& answer, std::uint64_t top) {
    return single_table_report<RouteStatsTableRow>(answer.period, answer.routes, top, "No route data in this period.\n",
                                                   route_stats_table_row);
}

}  // namespace kelvra

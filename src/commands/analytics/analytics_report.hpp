#pragma once
// The analytics reports as text: the query a window makes, the table rows and the three
// reports (fuel, delays, routes).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/output/tables.hpp"
#include "models/ops/analytics.hpp"

namespace kelvra {

// The query texts, owned; `query()` views them for the endpoint operations.
struct AnalyticsQueryTexts {
    std::string from, to;
    std::optional<std::string> dep, dest;
    AnalyticsQuery query() const;
};

// `from` and `to` get "Z" when they carry no zone; `dep` and `dest` are upper-cased in
// ASCII. Nothing else is checked: the hub judges the window.
AnalyticsQueryTexts analytics_query_from_window(std::string_view from, std::string_view to,
                                                const std::optional<std::string>& dep,
                                                const std::optional<std::string>& dest);

// Route rows of the fuel report and of the route report: six texts and the count.
struct RouteFiguresRow {
    std::string dep, dest, flights, fuel_a, fuel_b, third, fourth;
};

struct FuelRouteTableRow : RouteFiguresRow {
    static constexpr std::array<Column<FuelRouteTableRow>, 7> columns() {
        return {{{"DEP", &FuelRouteTableRow::dep},
                 {"DEST", &FuelRouteTableRow::dest},
                 {"Flt", &FuelRouteTableRow::flights},
                 {"Ramp", &FuelRouteTableRow::fuel_a},
                 {"Trip", &FuelRouteTableRow::fuel_b},
                 {"TOW", &FuelRouteTableRow::third},
                 {"Unit", &FuelRouteTableRow::fourth}}};
    }
};

struct RouteStatsTableRow : RouteFiguresRow {
    static constexpr std::array<Column<RouteStatsTableRow>, 7> columns() {
        return {{{"DEP", &RouteStatsTableRow::dep},
                 {"DEST", &RouteStatsTableRow::dest},
                 {"Flights", &RouteStatsTableRow::flights},
                 {"Plan fuel kg", &RouteStatsTableRow::fuel_a},
                 {"Actual fuel kg", &RouteStatsTableRow::fuel_b},
                 {"Avg delay min", &RouteStatsTableRow::third},
                 {"Total delay", &RouteStatsTableRow::fourth}}};
    }
};

struct ActualVsPlannedTableRow {
    std::string dep, dest, flights, plan_trip, actual, variance;
    static constexpr std::array<Column<ActualVsPlannedTableRow>, 6> columns() {
        return {{{"DEP", &ActualVsPlannedTableRow::dep},
                 {"DEST", &ActualVsPlannedTableRow::dest},
                 {"Flt", &ActualVsPlannedTableRow::flights},
                 {"Plan trip kg", &ActualVsPlannedTableRow::plan_trip},
                 {"Actual kg", &ActualVsPlannedTableRow::actual},
                 {"Δ kg", &ActualVsPlannedTableRow::variance}}};
    }
};

struct FirCostTableRow {
    std::string fir, flights, total, currency;
    static constexpr std::array<Column<FirCostTableRow>, 4> columns() {
        return {{{"FIR", &FirCostTableRow::fir},
                 {"Flt", &FirCostTableRow::flights},
                 {"Total", &FirCostTableRow::total},
                 {"Currency", &FirCostTableRow::currency}}};
    }
};

struct DelayTableRow {
    std::string code, description, events, total, average;
    static constexpr std::array<Column<DelayTableRow>, 5> columns() {
        return {{{"Code", &DelayTableRow::code},
                 {"Description", &DelayTableRow::description},
                 {"Events", &DelayTableRow::events},
                 {"Total min", &DelayTableRow::total},
                 {"Avg min", &DelayTableRow::average}}};
    }
};

FuelRouteTableRow fuel_route_table_row(const FuelRouteStatRow& row);
ActualVsPlannedTableRow actual_vs_planned_table_row(const ActualVsPlannedRow& row);
FirCostTableRow fir_cost_table_row(const FirCostRow& row);
DelayTableRow delay_table_row(const DelayCodeRow& row);
RouteStatsTableRow route_stats_table_row(const RouteAnalyticsRow& row);

// Each report: the period line (the hub's texts), then its tables of at most `top` rows
// each, with a note when a table shows fewer rows than the hub sent.
std::string fuel_report_text(const FuelAnalyticsResponse& answer, std::uint64_t top);
std::string delay_report_text(const DelayAnalyticsResponse& answer, std::uint64_t top);
std::string route_report_text(const RouteAnalyticsResponse& answer, std::uint64_t top);

}  // namespace kelvra

/*
 * Prints the detail part of a flight plan as a run of sections, from the fuel breakdown to the
 * overflight costs. print_ofp_detail fetches the mass unit once and hands it to the sections that
 * print masses with a unit. Each section turns its part of the plan into finished texts, either as
 * rows of a titled table or as label and value pairs on a card. Absent values become empty cells
 * in a table and are left off a card.
 */
#include "commands/flight/ofp_sections.hpp"

#include <array>
#include <string>
#include <vector>

#include "commands/flight/flight.hpp"
#include "commands/output/card.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/number_text.hpp"
#include "commands/output/tables.hpp"
#include "core/io.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra {
namespace {

// One mass with its cells already formatted, unit included. A mass with only a planned figure
// leaves the other two cells empty.
struct MassLimitTableRow {
    std::string mass, planned, limit, structural;
    static constexpr std::array<Column<MassLimitTableRow>, 4> columns() {
        return {{{"Mass", &MassLimitTableRow::mass},
                 {"Planned", &MassLimitTableRow::planned},
                 {"Limit", &MassLimitTableRow::limit},
                 {"Structural", &MassLimitTableRow::structural}}};
    }
};

// Numbers are held as texts too, so that an absent distance or elevation shows as an empty cell
// and not as a zero.
struct OfpAirportTableRow {
    std::string role, icao, iata, name, distance, time, fuel, elevation;
    static constexpr std::array<Column<OfpAirportTableRow>, 8> columns() {
        using R = OfpAirportTableRow;
        return {{{"Role", &R::role}, {"ICAO", &R::icao}, {"IATA", &R::iata}, {"Name", &R::name},
                 {"Dist NM", &R::distance}, {"Time", &R::time}, {"Fuel", &R::fuel}, {"Elev ft", &R::elevation}}};
    }
};

// print_waypoints fills this by position and all nine members are strings, so a new or moved
// member needs the same change there; the compiler would not notice a mix-up.
struct WaypointTableRow {
    std::string fix, fl, leg_nm, leg_min, acc_nm, wind, fuel_rem, fir, phase;
    static constexpr std::array<Column<WaypointTableRow>, 9> columns() {
        using R = WaypointTableRow;
        return {{{"Fix", &R::fix}, {"FL", &R::fl}, {"Leg NM", &R::leg_nm}, {"Leg min", &R::leg_min},
                 {"Acc NM", &R::acc_nm}, {"Wind", &R::wind}, {"Fuel rem", &R::fuel_rem}, {"FIR", &R::fir},
                 {"Phase", &R::phase}}};
    }
};

struct OverflightCostTableRow {
    std::string fir, distance, cost;
    static constexpr std::array<Column<OverflightCostTableRow>, 3> columns() {
        using R = OverflightCostTableRow;
        return {{{"FIR", &R::fir}, {"Distance NM", &R::distance}, {"Cost", &R::cost}}};
    }
};

// The cell of an optional member: its text, or empty when absent.
template <class T, class F>
std::string cell(const std::optional<T>& value, F&& text) {
    // The formatter runs only on a present value, so it can take the plain type. A present 0 still
    // gets its text and stays distinct from an absent value.
    return value ? text(*value) : std::string();
}

// Brings a hub text onto one line, so that a line break inside it cannot split a table row.
std::string collapsed(const std::optional<std::string>& text) { return text ? hub_line(*text) : std::string(); }

// Drops the title together with the table when there are no rows, so the callers can pass whatever
// they gathered without testing it first.
template <class Row>
void print_titled_rows(Io& io, std::string_view title, const std::vector<Row>& rows) {
    if (!rows.empty()) print_titled_table(io, title, render_rows(rows));
}

// Lists the four fixed figures in the order below, then the additional ones in the plan's order. A
// figure without a mass gets no row, even if it has minutes: fuel_row returns nothing for it, and
// the second loop applies the same rule itself.
void print_fuel_breakdown(Io& io, const OfpFuel& fuel, const std::string& unit) {
    std::vector<FuelTableRow> rows;
    // Pointers into the caller's fuel record, so no figure is copied; they are used only within
    // this call.
    const std::pair<const char*, const FuelFigure*> figures[] = {
        {"Landing", &fuel.landing}, {"Extra", &fuel.extra}, {"Holding", &fuel.holding},
        {"Final reserve", &fuel.final_reserve}};
    for (const auto& [label, figure] : figures)
        if (auto row = fuel_row(label, *figure, unit)) rows.push_back(std::move(*row));
    for (const auto& extra : fuel.additional) {
        if (!extra.mass) continue;
        // The label is built from the entry's own reason, so each additional fuel keeps a row of
        // its own, even when two share a reason.
        rows.push_back({"Additional: " + line_or_absent(extra.reason), mass_text(*extra.mass, unit),
                        cell(extra.minutes, [](std::int32_t m) { return hours_minutes_text(m); })});
    }
    print_titled_rows(io, "Full Fuel Breakdown", rows);
}

void print_masses_and_limits(Io& io, const OfpWeights& weights, const std::string& unit) {
    const auto mass = [&](double value) { return mass_text(value, unit); };
    std::vector<MassLimitTableRow> rows;
    const std::pair<const char*, const MassFigure*> figures[] = {
        {"Zero fuel", &weights.zero_fuel}, {"Take-off", &weights.takeoff}, {"Landing", &weights.landing},
        {"Ramp", &weights.ramp}};
    for (const auto& [label, figure] : figures) {
        // A mass is skipped only when all three figures are missing. A take-off mass with just a
        // limit still gets its row, with Planned and Structural empty.
        if (!figure->planned && !figure->limit && !figure->structural_limit) continue;
        rows.push_back({label, cell(figure->planned, mass), cell(figure->limit, mass),
                        cell(figure->structural_limit, mass)});
    }
    // This mass is a single value with no limits, so it fills the Planned column and leaves the
    // other two cells empty.
    if (weights.dry_operating) rows.push_back({"Dry operating", mass(*weights.dry_operating), "", ""});
    print_titled_rows(io, "Masses and Limits", rows);
}

// Absent values are left off the card, but a present 0 is listed, so an underload of 0 still
// shows. The newline in the title sets the card apart from the section before it.
void print_load(Io& io, const OfpLoad& load, const std::string& unit) {
    Card card;
    const auto add = [&](const char* label, const std::optional<double>& value) {
        if (value) card.add(label, mass_text(*value, unit));
    };
    add("Cargo", load.cargo);
    add("Traffic load", load.traffic_load);
    add("Underload", load.underload);
    print_card(io, "\nLoad", card);
}

// Covers only the short facts of the route; its points and overflight costs are printed later as
// sections of their own. The FIRs share one line: EDGG and LFFF give "EDGG LFFF".
void print_route(Io& io, const OfpRoute& route) {
    Card card;
    card.add_line_if("Route", route.description);
    if (route.cost_index) card.add("Cost index", integer_text(*route.cost_index));
    if (route.cruise_mach) card.add("Mach", two_decimals_text(*route.cruise_mach));
    if (!route.firs.empty()) card.add("FIRs", hub_line(join_texts(route.firs, " ")));
    print_card(io, "\nRoute", card);
}

// Keeps the plan's order of airports and adds a row for each one, even if some or all of its
// members are absent.
void print_airports(Io& io, const std::vector<OfpAirport>& airports, const std::string& unit) {
    std::vector<OfpAirportTableRow> rows;
    for (const auto& a : airports)
        rows.push_back({collapsed(a.role), collapsed(a.icao), collapsed(a.iata), collapsed(a.name),
                        cell(a.distance_nm, [](double d) { return whole_text(d); }),
                        cell(a.minutes, [](std::int32_t m) { return hours_minutes_text(m); }),
                        cell(a.fuel, [&](double f) { return mass_text(f, unit); }),
                        cell(a.elevation_ft, [](std::int32_t e) { return integer_text(e); })});
    print_titled_rows(io, "Airports", rows);
}

// SID and STAR are independent: a plan with only one of them gets just that one's lines, and each
// name or info is added by its own call.
void print_procedures(Io& io, const OfpProcedures& procedures) {
    Card card;
    if (procedures.sid) {
        card.add_line_if("SID", procedures.sid->name);
        card.add_line_if("SID info", procedures.sid->info);
    }
    if (procedures.star) {
        card.add_line_if("STAR", procedures.star->name);
        card.add_line_if("STAR info", procedures.star->info);
    }
    print_card(io, "\nProcedures", card);
}

// Takes no mass unit: the remaining fuel is a bare number, formatted like the two distance
// columns, unlike the fuel cell of the airports table, which carries the unit.
void print_waypoints(Io& io, const std::vector<OfpRoutePoint>& points) {
    const auto one = [](double v) { return one_decimal_text(v); };
    std::vector<WaypointTableRow> rows;
    for (const auto& p : points)
        rows.push_back({collapsed(p.ident), cell(p.flight_level, [](std::int32_t fl) { return three_digits_text(fl); }),
                        cell(p.leg_distance_nm, one),
                        cell(p.leg_minutes, [](std::int32_t m) { return integer_text(m); }),
                        cell(p.accumulated_distance_nm, one),
                        cell(p.wind_component, [](double w) { return signed_whole_text(w); }),
                        cell(p.fuel_remaining, one), collapsed(p.fir), collapsed(p.climb_descent)});
    print_titled_rows(io, "Route Waypoints", rows);
}

void print_overflight_costs(Io& io, const OverflightCosts& costs) {
    // Settled once for all amounts below, so a plan without a currency still shows its costs,
    // followed by the absent mark.
    const std::string currency = costs.currency ? hub_line(*costs.currency) : std::string(kAbsent);
    std::vector<OverflightCostTableRow> rows;
    for (const auto& fir : costs.by_fir)
        rows.push_back({collapsed(fir.fir), cell(fir.distance_nm, [](double d) { return one_decimal_text(d); }),
                        cell(fir.cost, [&](double c) { return two_decimals_text(c) + " " + currency; })});
    print_titled_rows(io, "FIR Overflight Costs", rows);
    // Tested apart from the rows, so a plan with a total but no costs by FIR still gets its total
    // line, without a table above it.
    if (costs.total_overflight)
        io.out(terminal_safe("Total: " + two_decimals_text(*costs.total_overflight) + " " + currency + "\n"));
}

}  // namespace

// The order of the calls is the order on the screen. The unit is a local string passed by
// reference, which holds because each section is done with it when it returns.
void print_ofp_detail(Io& io, const OperationalFlightPlan& ofp) {
    const std::string unit = ofp_unit_text(ofp);
    print_fuel_breakdown(io, ofp.fuel, unit);
    print_masses_and_limits(io, ofp.weights, unit);
    print_load(io, ofp.load, unit);
    print_route(io, ofp.route);
    print_airports(io, ofp.airports, unit);
    print_procedures(io, ofp.procedures);
    print_waypoints(io, ofp.route.points);
    // The costs are optional as a whole and the section takes a plain reference, so their presence
    // has to be tested before the call.
    if (ofp.route.overflight_costs) print_overflight_costs(io, *ofp.route.overflight_costs);
}

}  // namespace kelvra

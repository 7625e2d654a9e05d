/*
 * Shows one flight's operational flight plan, as JSON or as a series of cards and tables. The run
 * function resolves the reference, loads the plan from that resolution and prints the summary,
 * then the detail if asked. One unit text is worked out per summary and handed to each helper, so
 * its figures are labelled alike. The helpers only build rows and cards; the printing is done in
 * print_ofp_summary.
 */
#include "commands/flight/flight.hpp"

#include <vector>

#include "commands/flight/ofp_sections.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/flight_arg.hpp"
#include "commands/output/card.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/number_text.hpp"
#include "core/io.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "views/flight_ofp.hpp"

namespace kelvra {
namespace {

// Most rows are added even when the plan lacks the value, with the absent mark in its place.
// Numbers are tested for presence, so a flight with 0 passengers shows 0.
Card summary_card(const OperationalFlightPlan& ofp, const std::string& unit) {
    Card card;
    card.add_line("Flight", ofp.flight_number);
    card.add("Source", uppercase_simple(ofp.source.name) + " " + hub_line(ofp.source.id));
    card.add("Hub id", ofp.flight_id ? ofp.flight_id->to_string() : std::string("— (not in the hub)"));
    card.add("Route", line_or_absent(ofp.departure) + " → " + line_or_absent(ofp.destination));
    card.add("Alternates", ofp.alternates.empty() ? std::string(kAbsent) : hub_line(join_texts(ofp.alternates, " ")));
    card.add("STD", ofp_time_text(ofp.times.std));
    card.add("STA", ofp_time_text(ofp.times.sta));
    card.add("ETA", ofp_time_text(ofp.times.eta));
    card.add("Aircraft", line_or_absent(ofp.registration) + " (" + line_or_absent(ofp.aircraft_type) + ")");
    card.add("Passengers", ofp.load.passengers ? integer_text(*ofp.load.passengers) : std::string(kAbsent));
    card.add("FL", ofp.route.cruise_level ? integer_text(*ofp.route.cruise_level) : std::string(kAbsent));
    card.add("Distance NM", ofp.route.distance_nm ? whole_text(*ofp.route.distance_nm) : std::string(kAbsent));
    card.add("Mass unit", unit);
    card.add_line_if("OFP version", ofp.source.version);
    // Unlike the times above, this row is left out altogether when there is no revision.
    if (ofp.source.revision) card.add("Last change", ofp_time_text(ofp.source.revision));
    return card;
}

// The switch names each figure without a default case; a value outside the list falls through to
// the empty label. A new SummaryFuel figure needs its own case, or its row would have no name.
std::string fuel_label(SummaryFuel figure) {
    switch (figure) {
        case SummaryFuel::Block: return "Block";
        case SummaryFuel::Trip: return "Trip";
        case SummaryFuel::Taxi: return "Taxi";
        case SummaryFuel::Minimum: return "Minimum";
        case SummaryFuel::Contingency: return "Contingency";
        case SummaryFuel::Alternate: return "Alternate";
        case SummaryFuel::Takeoff: return "Take-off";
    }
    return {};
}

const char* mass_label(SummaryMass figure) {
    switch (figure) {
        case SummaryMass::ZeroFuel: return "ZFM";
        case SummaryMass::Takeoff: return "TOW";
        case SummaryMass::Ramp: return "Ramp mass";
    }
    return "";
}

// Reuses fuel_row so that these rows are formatted by the same rule as any other caller's.
std::vector<FuelTableRow> summary_fuel_rows(const OfpSummary& summary, const std::string& unit) {
    std::vector<FuelTableRow> rows;
    // The result is dereferenced without a test, which relies on each summary entry having a mass:
    // fuel_row returns nothing only when the mass is missing.
    for (const auto& fuel : summary.fuel)
        rows.push_back(*fuel_row(fuel_label(fuel.figure), FuelFigure{fuel.mass, fuel.minutes}, unit));
    return rows;
}

Card masses_card(const OfpSummary& summary, const std::string& unit) {
    Card card;
    for (const auto& mass : summary.masses) card.add(mass_label(mass.figure), mass_text(mass.planned, unit));
    return card;
}

// Gives an empty cell for a missing text, where the summary card shows the absent mark.
std::string hub_line_or_empty(const std::optional<std::string>& text) { return text ? hub_line(*text) : std::string(); }

}  // namespace

cli::CommandSpec flight_command() {
    using O = FlightOptions;
    using cli::flag;
    return leaf_command<O>(
        {.name = "flight",
         .about = "Show the operational flight plan of one flight",
         .args = {flight_id_arg().to(&O::id),
                  flag("detail", "detail",
                       "Show full fuel breakdown, weight limits, alternate airports, route waypoints, and FIR overflight costs")
                      .to(&O::detail)}},
        Need::tenant_key, &run_flight);
}

// When the plan names no unit, the absent mark stands in for it and is also what the mass texts
// receive as their unit.
std::string ofp_unit_text(const OperationalFlightPlan& ofp) {
    return ofp.mass_unit ? *ofp.mass_unit : std::string(kAbsent);
}

// The mass decides whether there is a row. A figure with 45 minutes but no mass gives nullopt,
// while one with a mass but no minutes gives a row with an empty time cell. A mass of 0 counts as
// present.
std::optional<FuelTableRow> fuel_row(std::string label, const FuelFigure& figure, std::string_view unit) {
    if (!figure.mass) return std::nullopt;
    return FuelTableRow{std::move(label), mass_text(*figure.mass, unit),
                        figure.minutes ? hours_minutes_text(*figure.minutes) : std::string()};
}

void print_ofp_summary(Io& io, const OperationalFlightPlan& ofp) {
    const std::string unit = ofp_unit_text(ofp);
    print_card(io, "", summary_card(ofp, unit));
    const OfpSummary summary = ofp_summary(ofp);
    const std::vector<FuelTableRow> fuel = summary_fuel_rows(summary, unit);
    // Without this test a plan with no fuel figures would still print the table's header. The crew
    // block below is guarded in the same way.
    if (!fuel.empty()) print_table(io, render_rows(fuel));
    print_card(io, "", masses_card(summary, unit));
    if (!ofp.crew.empty()) {
        std::vector<CrewTableRow> crew;
        for (const auto& member : ofp.crew)
            crew.push_back({hub_line_or_empty(member.role), hub_line_or_empty(member.name),
                            hub_line_or_empty(member.initials)});
        io.out("Crew\n" + render_rows(crew) + "\n");
    }
}

void run_flight(const FlightOptions& options, Io& io, const Session& session) {
    // Has to come first: the notes and the load below both depend on what the reference resolved
    // to.
    const FlightResolution flight = resolve_flight(session.hub(), options.id);
    // An empty note means there is nothing to report. Both notes go to io.err and come before the
    // JSON branch, so they appear with --json too.
    if (std::string note = replaced_plan_note(flight); !note.empty()) io.err(note);
    // Said before the read, so a number HALVO does not know either still gets it.
    if (!flight.hub_id)
        io.err("HALVO flight " + flight_ref_text(options.id) +
               " is not among the hub's flights; reading its OFP from HALVO.\n");
    // Takes the whole resolution and not just an id, because a flight without a hub id is still
    // loaded, from HALVO.
    const OperationalFlightPlan ofp = load_flight_ofp(session.hub(), flight);
    if (session.json) {
        print_json(io, ofp);
        return;
    }
    print_ofp_summary(io, ofp);
    // Reached only for text output; with --json the whole plan has already been printed and
    // --detail changes nothing.
    if (options.detail) print_ofp_detail(io, ofp);
}

}  // namespace kelvra

/*
 * Fetches one flight by the id typed on the command line and prints it as JSON or as titled cards
 * followed by tables. Small helpers first turn optional fields into text, with kAbsent standing
 * for a missing value. The schedule card keeps such rows, while without_absent drops them from the
 * other cards. The block durations, the sources and the crew appear only when the flight has them.
 */
#include "commands/canonical/flight.hpp"

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/endpoints/flight_endpoints.hpp"
#include "commands/flight/flight.hpp"
#include "commands/output/card.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/tables.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/number_text.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {
namespace {

// One line of the sources table. Rows are filled by position, so the member order must match the
// push_back in canonical_detail_text. A new column needs a member, an entry in columns() and a
// larger array size.
struct FlightSourceTableRow {
    std::string source, id, primary, synced;
    static constexpr std::array<Column<FlightSourceTableRow>, 4> columns() {
        using R = FlightSourceTableRow;
        return {{{"Source", &R::source}, {"ID", &R::id}, {"Primary", &R::primary}, {"Synced", &R::synced}}};
    }
};

// A present text passes through unchanged, even when it is empty; only a missing one becomes
// kAbsent.
std::string detail_text_or_absent(const std::optional<std::string>& value) {
    return value ? *value : std::string(kAbsent);
}

// The pairs of a section whose value is exactly kAbsent are left out, a hub text of kAbsent too.
Card without_absent(const std::vector<std::pair<std::string, std::string>>& pairs) {
    // Rows are added in the order the caller wrote them. When every value is absent the card comes
    // back with no rows.
    Card card;
    for (const auto& [label, value] : pairs)
        if (value != kAbsent) card.add_as_received(label, value);
    return card;
}

// Zero counts as a value: a fuel or weight of 0 is formatted as a number, and only a missing one
// gives kAbsent.
std::string detail_whole_or_absent(const std::optional<double>& value) {
    return value ? whole_text(*value) : std::string(kAbsent);
}

// The unit is joined to a real number only, so 95 gives "95 min". A missing value stays the bare
// kAbsent, which without_absent must match exactly to drop the row.
std::string detail_minutes_or_absent(const std::optional<std::int64_t>& value) {
    return value ? integer_text(*value) + " min" : std::string(kAbsent);
}

std::string crew_member_text(const nlohmann::json& element, const char* name) {
    const auto found = element.find(name);
    // A missing key, a null or a number all give an empty cell. The type test has to come first,
    // since get_ref throws when the value is not a string.
    if (found == element.end() || !found->is_string()) return {};
    return collapse_ws(found->get_ref<const std::string&>());
}

std::vector<CrewTableRow> detail_crew_rows(const nlohmann::json& crew) {
    std::vector<CrewTableRow> rows;
    // Crew data that is not an array gives no rows, and the caller then leaves out the whole crew
    // section.
    if (!crew.is_array()) return rows;
    for (const auto& element : crew) {
        if (!element.is_object()) {
            // An element that is not an object still takes a blank row, so the table has as many
            // rows as the array has elements.
            rows.emplace_back();
            continue;
        }
        rows.push_back({crew_member_text(element, "crew_type"), crew_member_text(element, "crew_name"),
                        crew_member_text(element, "initials")});
    }
    return rows;
}

}  // namespace

std::string detail_time_text(const std::optional<UtcTime>& time) {
    return time ? format_date_minute(*time) : std::string(kAbsent);
}

std::string canonical_detail_text(const CanonicalFlightDetail& d) {
    // These rows bypass without_absent, so a missing DEP or ETA shows as kAbsent instead of
    // vanishing. Texts that come from the hub go in through add_as_received; those formatted here
    // go in through add.
    Card schedule;
    schedule.add("ID", d.id.to_string());
    schedule.add_as_received("DEP", detail_text_or_absent(d.dep));
    schedule.add_as_received("DEST", detail_text_or_absent(d.dest));
    schedule.add("STD", detail_time_text(d.std));
    schedule.add("STA", detail_time_text(d.sta));
    schedule.add("ETA", detail_time_text(d.eta));
    schedule.add_as_received("Phase", d.phase);
    schedule.add("Released", d.released ? "yes" : "no");

    std::string flight_no(kAbsent);
    // The airline code goes in front only when there is a number too: "XY" with "101" gives
    // "XY101", and "101" alone stays "101". A code without a number leaves kAbsent, so the Flight
    // No row is dropped.
    if (d.flight_number) flight_no = d.airline_iata_code ? *d.airline_iata_code + *d.flight_number : *d.flight_number;
    const Card identity = without_absent({{"Callsign", detail_text_or_absent(d.callsign)},
                                          {"Airline IATA", detail_text_or_absent(d.airline_iata_code)},
                                          {"Flight No", flight_no},
                                          {"Aircraft Reg", detail_text_or_absent(d.aircraft_reg)},
                                          {"Aircraft Type", detail_text_or_absent(d.aircraft_type)},
                                          {"GUFI", d.gufi ? d.gufi->to_string() : std::string(kAbsent)}});
    const Card procedures = without_absent({{"SID Name", detail_text_or_absent(d.sid_name)},
                                            {"SID Info", detail_text_or_absent(d.sid_info)},
                                            {"STAR Name", detail_text_or_absent(d.star_name)},
                                            {"STAR Info", detail_text_or_absent(d.star_info)}});
    const auto& fuel = d.planned_fuel;
    const Card planned_fuel = without_absent({{"Trip", detail_whole_or_absent(fuel.trip_kg)},
                                              {"Ramp", detail_whole_or_absent(fuel.ramp_kg)},
                                              {"Taxi", detail_whole_or_absent(fuel.taxi_kg)},
                                              {"Landing", detail_whole_or_absent(fuel.landing_kg)}});
    const Card planned_weights = without_absent({{"ZFW", detail_whole_or_absent(d.planned_weights.zfw_kg)},
                                                 {"TOW", detail_whole_or_absent(d.planned_weights.tow_kg)}});

    // These five cards are rendered for every flight, even when the filter left one without rows;
    // the parts added below are conditional.
    std::string text = render_card("Schedule", schedule) + render_card("Identity", identity) +
                       render_card("Procedures", procedures) +
                       render_card("Planned Fuel (" + d.weight_unit + ")", planned_fuel) +
                       render_card("Planned Weights (" + d.weight_unit + ")", planned_weights);
    // A block that is present may still lack single durations. Those rows are dropped, but the
    // card itself is rendered.
    if (const auto& block = d.block_time_durations) {
        const Card durations =
            without_absent({{"Taxi-out (AOBT→ATOT)", detail_minutes_or_absent(block->taxi_out_min)},
                            {"Trip    (ATOT→ALDT)", detail_minutes_or_absent(block->trip_time_min)},
                            {"Taxi-in (ALDT→AIBT)", detail_minutes_or_absent(block->taxi_in_min)},
                            {"Block   (AOBT→AIBT)", detail_minutes_or_absent(block->block_time_min)}});
        text += render_card("Block Time Durations (ARINC 633-5)", durations);
    }
    if (!d.sources.empty()) {
        std::vector<FlightSourceTableRow> rows;
        for (const auto& s : d.sources)
            rows.push_back({s.source_name, s.source_id, s.is_primary ? "✓" : "",
                            format_date_minute(s.last_synced_at)});
        // Two newlines follow here and one follows the crew table, because the crew table closes
        // the text.
        text += "Sources\n" + render_rows(rows) + "\n\n";
    }
    // The crew is read as JSON only at this point; with no rows, both the heading and the table
    // are left out.
    if (const auto crew = detail_crew_rows(jio::read_json(d.crew)); !crew.empty()) text += "Crew\n" + render_rows(crew) + "\n";
    return text;
}

cli::CommandSpec canonical_flight_command() {
    using O = CanonicalFlightOptions;
    using K = cli::ValueKind;
    using cli::positional;
    // The id is declared as plain text that must be given and not empty; the spec does not ask for
    // the form of a UUID.
    return leaf_command<O>(
        {.name = "flight",
         .about = "Show full canonical flight detail by UUID",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID (from `canonical list`)").non_empty().required().to(&O::id)}},
        Need::tenant_key, &run_canonical_flight);
}

void run_canonical_flight(const CanonicalFlightOptions& options, Io& io, const Session& session) {
    // The request finishes before anything is printed, so a failure in it leaves the output empty.
    const CanonicalFlightDetail detail = get_flight(session.hub(), options.id);
    if (session.json)
        print_json(io, detail);
    else
        io.out(canonical_detail_text(detail));
}

}  // namespace kelvra

/*
 * Prints a flight's ATC plan as JSON or as a table of ICAO items followed by the filed message.
 * The run function resolves the flight reference, fetches the plan with the resulting id and, for
 * text, calls atc_text, which builds the table from atc_item_rows. Items the plan leaves empty get
 * no row.
 */
#include "commands/flight/atc.hpp"

#include <array>
#include <string>
#include <vector>

#include "client/endpoints/document_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/flight_arg.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/tables.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

struct AtcItemTableRow {
    std::string item, field, value;
    static constexpr std::array<Column<AtcItemTableRow>, 3> columns() {
        using R = AtcItemTableRow;
        return {{{"ICAO Item", &R::item}, {"Field", &R::field}, {"Value", &R::value}}};
    }
};

// Lists every possible row in item order first, then keeps the filled ones, so a single test
// covers all of them. Alternates and CTOT are not optional strings in the plan and are converted
// beforehand; they stay unset when the plan has none, which drops their rows.
std::vector<AtcItemTableRow> atc_item_rows(const AtcFlightPlan& plan) {
    std::optional<std::string> alternates;
    if (!plan.alternates.empty()) alternates = join_texts(plan.alternates, " ");
    std::optional<std::string> ctot;
    if (plan.ctot) ctot = format_utc_minute(*plan.ctot);
    struct Candidate {
        const char* item;
        const char* field;
        // Points at the text instead of copying it, so whatever it points to must live until the
        // last loop. That is why alternates and ctot are locals of the whole function.
        const std::optional<std::string>* value;
    };
    std::vector<Candidate> candidates = {
        {"Item 7", "Aircraft identification", &plan.aircraft_identification},
        {"Item 8", "Flight rules", &plan.flight_rules},
        {"Item 8", "Type of flight", &plan.flight_type},
        {"Item 9", "Number of aircraft", &plan.number_of_aircraft},
        {"Item 9", "Aircraft type", &plan.aircraft_type},
        {"Item 9", "Wake turbulence", &plan.wake_turbulence_category},
        {"Item 10", "Equipment", &plan.equipment},
        {"Item 10", "Surveillance", &plan.surveillance_equipment},
        {"Item 13", "Departure", &plan.departure},
        {"Item 13", "EOBT", &plan.off_block_time},
        {"Item 15", "Cruising speed", &plan.cruising_speed},
        {"Item 15", "Cruising level", &plan.cruising_level},
        {"Item 15", "Route", &plan.route},
        {"Item 16", "Destination", &plan.destination},
        {"Item 16", "Total EET", &plan.total_eet},
        {"Item 16", "Alternates", &alternates},
        {"Item 18", "Other information", &plan.other_information},
    };
    // The returned list may be gone after this loop. Only its pointers are kept, so row.value has
    // to point at something longer-lived than the list.
    for (const auto& row : atc_supplementary_rows(plan.supplementary))
        candidates.push_back({"Item 19", row.label, row.value});
    candidates.push_back({"ATFM", "CTOT", &ctot});

    std::vector<AtcItemTableRow> rows;
    // The first test is for a missing value, the second for an empty one; the order matters
    // because the second dereferences the optional.
    for (const auto& c : candidates)
        if (*c.value && !(*c.value)->empty()) rows.push_back({c.item, c.field, hub_line(**c.value)});
    return rows;
}

}  // namespace

std::string atc_text(const AtcFlightPlan& plan) {
    std::string text = render_rows(atc_item_rows(plan)) + "\n";
    // The leading line feed, after the one that ends the table, leaves a blank line before the
    // heading.
    if (plan.message && !plan.message->empty()) text += "\nFiled message:\n" + without_controls(*plan.message) + "\n";
    return text;
}

cli::CommandSpec atc_command() {
    using O = AtcOptions;
    return leaf_command<O>(
        {.name = "atc",
         .about = "Print the ICAO ATC flight plan item by item",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_atc);
}

void run_atc(const AtcOptions& options, Io& io, const Session& session) {
    const HubClient& hub = session.hub();
    // The reference is resolved as an argument of the fetch, so if that throws, no plan is
    // requested.
    const AtcFlightPlan plan = get_atc_plan(hub, required_flight_id(hub, options.id, io));
    if (session.json)
        print_json(io, plan);
    else
        io.out(atc_text(plan));
}

}  // namespace kelvra

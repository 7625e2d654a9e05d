#include "commands/flight/flights.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/endpoints/flight_endpoints.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/number_text.hpp"
#include "commands/output/tables.hpp"
#include "core/io.hpp"
#include "json-io/writer.hpp"
#include "text-fmt/text_fmt.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

std::string flight_cell_text(const std::optional<std::string>& text) { return text ? hub_line(*text) : std::string(); }

}  // namespace

FlightTableRow flight_row(const CanonicalFlightListItem& f) {
    return {f.halvo_id ? integer_text(*f.halvo_id) : std::string(),
            flight_cell_text(f.flight_number),
            f.std ? format_utc_minute(*f.std) : std::string(),
            flight_cell_text(f.dep) + "–" + flight_cell_text(f.dest),
            flight_cell_text(f.aircraft_reg),
            flight_cell_text(f.aircraft_type),
            flight_cell_text(f.plan_status),
            f.phase};
}

cli::CommandSpec flights_command() {
    using O = FlightsOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "flights",
         .about = "List the hub's flights in a departure time window — use `flight <id>` for full detail on one flight",
         .args = {option("from", "from", "FROM", K::Text).required().to(&O::from),
                  option("to", "to", "TO", K::Text).required().to(&O::to)}},
        Need::tenant_key, &run_flights);
}

void run_flights(const FlightsOptions& options, Io& io, const Session& session) {
    const WindowFlights collected =
        list_all_flights(session.hub(), ensure_zone(options.from), ensure_zone(options.to));
    const auto shown = static_cast<std::int64_t>(collected.flights.size());
    const std::string showing = "  Showing " + std::to_string(shown) + " of " + std::to_string(collected.total) +
                                " flights; narrow the window with --from/--to.\n";
    if (session.json) {
        std::string document;
        // About 560 bytes a flight written pretty: one buffer for the whole document.
        document.reserve(collected.flights.size() * 640 + 16);
        jio::Writer writer(document, jio::Layout::pretty);
        serialize_canonical_flight_list(writer, collected.flights);
        print_json_document(io, std::move(document));
        // The array stays as it was; the cut is said where it cannot break the JSON.
        if (shown < collected.total) io.err(showing);
        return;
    }
    if (collected.flights.empty()) {
        io.line("No flights found in the requested window.");
        return;
    }
    std::vector<FlightTableRow> rows;
    rows.reserve(collected.flights.size());
    for (const auto& flight : collected.flights) rows.push_back(flight_row(flight));
    std::string text = render_rows(rows);
    text += '\n';
    if (shown < collected.total) text += showing;
    io.out(text);
}

}  // namespace kelvra

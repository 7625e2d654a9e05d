/*
 * Fetches the flights of a departure window page by page and prints them in one go, as a table or
 * as a JSON array. Both output modes hand walk_window_flights a callback that turns each page into
 * its final form, table rows or JSON text. The WindowWalk it returns then tells, by its row count
 * against its total, whether the list was cut short.
 */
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
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

std::string flight_cell_text(const std::optional<std::string>& text) { return text ? hub_line(*text) : std::string(); }

}  // namespace

// The values follow the member order of FlightTableRow, and all of its members are strings, so a
// swapped pair would still compile. With dep absent and dest EDDF the route cell is "–EDDF"; with
// both absent it is the dash alone.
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
    const std::string from = ensure_zone(options.from);
    const std::string to = ensure_zone(options.to);
    auto showing = [](const WindowWalk& walk) {
        return "  Showing " + std::to_string(walk.rows) + " of " + std::to_string(walk.total) +
               " flights; narrow the window with --from/--to.\n";
    };
    // Rows shown against the hub's total: 2000 of 2350 is a cut, 2000 of 2000 is not.
    auto cut = [](const WindowWalk& walk) { return static_cast<std::int64_t>(walk.rows) < walk.total; };
    if (session.json) {
        // Each page is written while the later ones are on their way; the document goes out
        // whole at the end, so a failing page still prints nothing.
        std::string document;
        jio::Writer writer(document, jio::Layout::pretty);
        writer.begin_array();
        // Until a row is appended the document holds no more than the opening bracket, which is
        // how the callback knows that nothing has been reserved yet. An announced count of 10 with
        // 200 rows reserves 10 * 200 * 640 + 16 = 1,280,016 bytes.
        const WindowWalk walk = walk_window_flights(
            session.hub(), from, to, [&](std::vector<CanonicalFlightListItem>& rows, std::uint32_t announced) {
                // About 560 bytes a flight written pretty: one buffer for the whole document.
                if (document.size() <= 1) document.reserve(announced * rows.size() * 640 + 16);
                append_canonical_flight_rows(writer, rows);
                rows.clear();
            });
        writer.end_array();
        print_json_document(io, std::move(document));
        // The array stays as it was; the cut is said where it cannot break the JSON.
        if (cut(walk)) io.err(showing(walk));
        return;
    }
    std::vector<FlightTableRow> rows;
    const WindowWalk walk = walk_window_flights(
        session.hub(), from, to, [&](std::vector<CanonicalFlightListItem>& flights, std::uint32_t announced) {
            if (rows.empty()) rows.reserve(announced * flights.size());
            for (const auto& flight : flights) rows.push_back(flight_row(flight));
        });
    // An empty window is a normal result, not a failure: one sentence replaces the table, while
    // the JSON branch prints an empty array.
    if (rows.empty()) {
        io.line("No flights found in the requested window.");
        return;
    }
    std::string text = render_rows(rows);
    text += '\n';
    // In text mode the cut notice is part of the normal output, below the table.
    if (cut(walk)) text += showing(walk);
    io.out(text);
}

}  // namespace kelvra

/*
 * Looks up flights by airline flight number and prints the hits as a table or as a JSON object.
 * run_search makes the search call and chooses the output, while the functions before it only
 * build texts and print nothing. A search without hits is not a failure here: it gives a message
 * on the error output, or in JSON mode the usual object with no flights in it.
 */
#include "commands/flight/search.hpp"

#include <array>
#include <string>
#include <vector>

#include "client/endpoints/source_flight_endpoints.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/tables.hpp"
#include "core/terminal_safe.hpp"
#include "json-io/value_kinds.hpp"
#include "json-io/writer.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

struct SearchHitTableRow {
    std::string halvo, flight, std_time, route, reg, type, rel, in_hub;
    static constexpr std::array<Column<SearchHitTableRow>, 8> columns() {
        using R = SearchHitTableRow;
        return {{{"HALVO", &R::halvo}, {"Flight", &R::flight}, {"STD", &R::std_time}, {"Route", &R::route},
                 {"Reg", &R::reg}, {"Type", &R::type}, {"Rel", &R::rel}, {"In hub", &R::in_hub}}};
    }
};

std::string search_collapsed(const std::optional<std::string>& text) { return text ? hub_line(*text) : std::string(); }

// Filled in the member order of SearchHitTableRow. A missing departure or destination leaves its
// side of the dash empty, as in "EDDF–".
SearchHitTableRow search_hit_row(const FlightSearchHit& hit) {
    return {hit.source_id,
            search_collapsed(hit.flight_number),
            hit.std ? format_utc_minute(*hit.std) : std::string(),
            search_collapsed(hit.departure) + "–" + search_collapsed(hit.destination),
            search_collapsed(hit.registration),
            search_collapsed(hit.aircraft_type),
            hit.released ? "✓" : "",
            in_hub_text(hit)};
}

}  // namespace

// The writer appends to the local document, which is complete only after end_object. The source is
// written beside the flights, so it is there even when the list is empty.
std::string search_json(const FlightSearchResult& result) {
    std::string document;
    jio::Writer w(document, jio::Layout::pretty);
    w.begin_object();
    w.key("source");
    w.string(result.source);
    w.key("flights");
    jio::write_value(w, result.flights);
    w.end_object();
    return document;
}

std::string search_table_text(const FlightSearchResult& result) {
    std::vector<SearchHitTableRow> rows;
    rows.reserve(result.flights.size());
    bool outside_hub = false;
    for (const auto& hit : result.flights) {
        rows.push_back(search_hit_row(hit));
        // One hit without a hub flight id is enough to set this, and it stays set, so the hint
        // appears once below the table however many such rows there are.
        outside_hub = outside_hub || !hit.flight_id;
    }
    std::string text = render_rows(rows) + "\n";
    if (outside_hub)
        text += "  Flights marked \"no\" are outside the hub's sync window: `kelvra flight <HALVO number>` shows "
                "their OFP.\n";
    return text;
}

// The number is echoed as the user typed it, so it goes through terminal_safe before it can reach
// the terminal.
std::string search_not_found_text(std::string_view flight_number) {
    return "HALVO knows no flight with flight number '" + terminal_safe(flight_number) + "'.\n";
}

cli::CommandSpec search_command() {
    using O = SearchOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "search",
         .about = "Search HALVO live by airline flight number (e.g. ZZ123), also beyond the hub's sync window",
         .args = {positional("flight_number", "FLIGHT_NUMBER", K::Text).required().to(&O::flight_number)}},
        Need::tenant_key, &run_search);
}

// JSON mode is tested before emptiness, so a program reading the output gets a document in either
// case.
void run_search(const SearchOptions& options, Io& io, const Session& session) {
    const FlightSearchResult result = search_source_flights(session.hub(), options.flight_number);
    if (session.json)
        print_json_document(io, search_json(result));
    else if (result.flights.empty())
        io.err(search_not_found_text(options.flight_number));
    else
        io.out(search_table_text(result));
}

}  // namespace kelvra

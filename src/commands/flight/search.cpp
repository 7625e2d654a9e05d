#include "commands/flight/search.hpp"

#include "client/endpoints/flight_ref_resolution.hpp"
#include "commands/output/json_output.hpp"
#include "commands/views/flight_query_views.hpp"

namespace kelvra {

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

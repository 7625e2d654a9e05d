#include "commands/flight/search.hpp"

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

void run_search(const SearchOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra

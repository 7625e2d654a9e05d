#pragma once
// `search FLIGHT_NUMBER`: HALVO searched live by airline flight number.
#include <string>
#include <string_view>

#include "commands/command.hpp"
#include "models/flight/source_flights.hpp"

namespace kelvra {

struct SearchOptions {
    std::string flight_number;
};

// The hits' table, then the sync-window line once when a plan is outside the hub.
std::string search_table_text(const FlightSearchResult& result);
// The message on standard error when halvo knows the number not at all.
std::string search_not_found_text(std::string_view flight_number);
// `source` and `flights` only (the answer's `flight_number` is left out).
std::string search_json(const FlightSearchResult& result);

cli::CommandSpec search_command();
void run_search(const SearchOptions& options, Io& io, const Session& session);

}  // namespace kelvra

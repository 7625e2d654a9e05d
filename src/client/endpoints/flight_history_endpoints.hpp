#pragma once
// The hub's cached flight history: one page of a departure window's plans with their status.
#include <cstdint>
#include <optional>
#include <string>

#include "client/hub_client.hpp"
#include "models/flight/source_flights.hpp"

namespace kelvra {

// `from` and `to` go as given (the caller completes a missing zone); a filter only when given.
struct FlightHistoryQuery {
    std::string from, to;
    std::optional<std::string> status, dep, dest;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

// The query pairs in the hub's order: from, to, page, per_page, then the filters given.
QueryPairs flight_history_pairs(const FlightHistoryQuery& query);

// No bounds are checked here: the command refuses a page of 0 or a page size above 200.
HistoryResponse get_flight_history(const HubClient& client, const FlightHistoryQuery& query);

}  // namespace kelvra

/*
 * Asks the hub for the flights with one number in a time window and reduces each to a reference
 * and a departure time. The free function does the work; HubFlightLookup only lends it a client,
 * which it holds by reference and which must therefore outlive it.
 */
#include "mcp/prompts/flight_lookup.hpp"

#include "client/endpoints/flight_endpoints.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {

std::vector<FlightMatch> flights_by_number(const HubClient& client, std::string_view number, const UtcTime& from,
                                           const UtcTime& to) {
    FlightListQuery query;
    query.page = 1;
    query.per_page = 20;
    query.from = format_utc_instant(from);
    query.to = format_utc_instant(to);
    query.flight_number = std::string(number);
    const FlightListResponse answer = list_flights(client, query);
    std::vector<FlightMatch> matches;
    matches.reserve(answer.flights.size());
    for (const auto& item : answer.flights) {
        FlightMatch match;
        // The same choice as in completion_flight, so a flight gets one reference whether it is
        // completed or looked up.
        match.reference = item.halvo_id ? std::to_string(*item.halvo_id) : item.id.to_string();
        match.std = item.std;
        matches.push_back(std::move(match));
    }
    return matches;
}

std::vector<FlightMatch> HubFlightLookup::flights_by_number(std::string_view number, const UtcTime& from,
                                                            const UtcTime& to) const {
    // The namespace is needed: an unqualified name would find this three-argument member and hide
    // the free function.
    return mcp::flights_by_number(client_, number, from, to);
}

}  // namespace kelvra::mcp

/*
 * Reads one page of the cached flight history with a single GET, its query built by
 * flight_history_pairs.
 */
#include "client/endpoints/flight_history_endpoints.hpp"

#include <utility>

#include "client/request_recipe.hpp"

namespace kelvra {

QueryPairs flight_history_pairs(const FlightHistoryQuery& query) {
    QueryPairs pairs{{"from", query.from},
                     {"to", query.to},
                     {"page", std::to_string(query.page)},
                     {"per_page", std::to_string(query.per_page)}};
    const std::pair<const char*, const std::optional<std::string>*> filters[] = {
        {"status", &query.status}, {"dep", &query.dep}, {"dest", &query.dest}};
    // The first star follows the pointer, the second opens the optional. A filter that is present
    // but empty is therefore still sent, as an empty value.
    for (const auto& [key, value] : filters)
        if (*value) pairs.emplace_back(key, **value);
    return pairs;
}

HistoryResponse get_flight_history(const HubClient& client, const FlightHistoryQuery& query) {
    return get_json<HistoryResponse>(client, "/v1/flight-history", flight_history_pairs(query));
}

}  // namespace kelvra

#include "client/endpoints/flight_endpoints.hpp"

#include <utility>

#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

std::string flight_path(std::string_view id_text) { return "/v1/flights/" + encode_path_segment(id_text); }

}  // namespace

QueryPairs flight_list_pairs(const FlightListQuery& query) {
    QueryPairs pairs{{"page", std::to_string(query.page)}, {"per_page", std::to_string(query.per_page)}};
    const std::pair<const char*, const std::optional<std::string>*> filters[] = {
        {"from", &query.from}, {"to", &query.to},       {"dep", &query.dep},
        {"dest", &query.dest}, {"phase", &query.phase}, {"flight_number", &query.flight_number}};
    for (const auto& [key, value] : filters)
        if (*value) pairs.emplace_back(key, **value);
    return pairs;
}

FlightListResponse list_flights(const HubClient& client, const FlightListQuery& query) {
    return get_json<FlightListResponse>(client, "/v1/flights", flight_list_pairs(query));
}

WindowFlights list_all_flights(const HubClient& client, std::string_view from, std::string_view to) {
    WindowFlights result;
    FlightListQuery query;
    query.per_page = kBoardPageSize;
    query.from = std::string(from);
    query.to = std::string(to);
    for (std::uint32_t page = 1;; ++page) {
        query.page = page;
        FlightListResponse answer = list_flights(client, query);
        result.total = answer.pagination.total;
        for (auto& item : answer.flights) result.flights.push_back(std::move(item));
        if (static_cast<std::int64_t>(page) >= answer.pagination.total_pages || page >= kBoardPageLimit) break;
    }
    result.truncated = static_cast<std::int64_t>(result.flights.size()) < result.total;
    return result;
}

CanonicalFlightDetail get_flight(const HubClient& client, std::string_view id) {
    return get_json<CanonicalFlightDetail>(client, flight_path(id));
}

std::vector<PlanStatusChange> list_status_changes(const HubClient& client, const Uuid& id, std::uint32_t per_page) {
    return get_json<std::vector<PlanStatusChange>>(client, flight_path(id.to_string()) + "/status-changes",
                                                   {{"per_page", std::to_string(per_page)}});
}

}  // namespace kelvra

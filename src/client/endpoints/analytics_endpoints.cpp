/*
 * Reads the hub's fuel, delay and route statistics. Each call goes through one helper that puts
 * the query window under the shared path prefix, then lets send_request decode the answer into the
 * call's own response type. Only the fuel call adds a parameter to the window.
 */
#include "client/endpoints/analytics_endpoints.hpp"

#include <string>

#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

HubRequest analytics_request(const char* what, const AnalyticsQuery& query) {
    HubRequest request;
    request.path = std::string("/v1/analytics/") + what;
    request.query = serialize_analytics_query(query);
    return request;
}

}  // namespace

FuelAnalyticsResponse get_fuel_analytics(const HubClient& client, const AnalyticsQuery& query,
                                         std::optional<std::string_view> aircraft) {
    auto request = analytics_request("fuel", query);
    // Only nullopt leaves the parameter out; an empty text is still sent.
    if (aircraft) request.query.emplace_back("aircraft", std::string(*aircraft));
    return send_request<FuelAnalyticsResponse>(client, request);
}

DelayAnalyticsResponse get_delay_analytics(const HubClient& client, const AnalyticsQuery& query) {
    return send_request<DelayAnalyticsResponse>(client, analytics_request("delays", query));
}

RouteAnalyticsResponse get_route_analytics(const HubClient& client, const AnalyticsQuery& query) {
    return send_request<RouteAnalyticsResponse>(client, analytics_request("routes", query));
}

}  // namespace kelvra

#pragma once
// The hub's statistics over a window of scheduled departures.
#include <optional>
#include <string_view>

#include "client/hub_client.hpp"
#include "models/ops/analytics.hpp"

namespace kelvra {

// from, to, [dep], [dest], then [aircraft] (a registration) last.
FuelAnalyticsResponse get_fuel_analytics(const HubClient& client, const AnalyticsQuery& query,
                                         std::optional<std::string_view> aircraft = std::nullopt);

DelayAnalyticsResponse get_delay_analytics(const HubClient& client, const AnalyticsQuery& query);

RouteAnalyticsResponse get_route_analytics(const HubClient& client, const AnalyticsQuery& query);

}  // namespace kelvra

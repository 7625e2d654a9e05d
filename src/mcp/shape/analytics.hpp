#pragma once
// The analytics result: the hub's rows of one kind, each list cut to the limit on its own.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace kelvra {
struct FuelAnalyticsResponse;
struct DelayAnalyticsResponse;
struct RouteAnalyticsResponse;
}  // namespace kelvra

namespace kelvra::mcp {

// {actual_vs_planned, fir_costs, kind "fuel", period, route_stats}
nlohmann::json shape_analytics(const FuelAnalyticsResponse& answer, std::uint64_t limit);
// {delay_codes, kind "delays", period}
nlohmann::json shape_analytics(const DelayAnalyticsResponse& answer, std::uint64_t limit);
// {kind "routes", period, routes}
nlohmann::json shape_analytics(const RouteAnalyticsResponse& answer, std::uint64_t limit);

}  // namespace kelvra::mcp

#pragma once
// The analytics screen's three background loads (fuel, delays, routes) for one window.
#include <cstdint>
#include <memory>
#include <string>

#include "tui-kit/worker_pool.hpp"
#include "tui/analytics/analytics_state.hpp"

namespace kelvra {

class HubClient;

// Queues the three loads on the terminal kit's pool (a thread of its own, "analytics-fuel",
// "analytics-delays" or "analytics-routes", when the pool has no worker); each sends one
// message tagged with `generation`. `sink` takes the kit's "failed to spawn" lines.
void spawn_analytics_loads(const std::shared_ptr<const HubClient>& client,
                           const std::shared_ptr<AnalyticsChannel>& sender, const std::string& from,
                           const std::string& to, std::uint64_t generation, const ErrorSink& sink);

// One load, run where the caller is: the request, then its message.
void run_analytics_load(const HubClient& client, AnalyticsChannel& sender, AnalyticsTab load,
                        const std::string& from, const std::string& to, std::uint64_t generation);

}  // namespace kelvra

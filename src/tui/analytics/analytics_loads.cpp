/*
 * Runs the three analytics requests as background jobs and reports each through the channel.
 * spawn_analytics_loads starts one job per tab, and each job calls run_analytics_load, which sends
 * one message with the response or the exception. The generation goes along unchanged, so the
 * receiver can tell which load cycle a message belongs to.
 */
#include "tui/analytics/analytics_loads.hpp"

#include <array>
#include <utility>

#include "client/endpoints/analytics_endpoints.hpp"
#include "client/hub_client.hpp"

namespace kelvra {

void run_analytics_load(const HubClient& client, AnalyticsChannel& sender, AnalyticsTab load,
                        const std::string& from, const std::string& to, std::uint64_t generation) {
    // The empty exception_ptr only fills the slot; a response or the caught exception replaces it
    // before sending.
    AnalyticsMessage message{load, generation, std::exception_ptr{}};
    const AnalyticsQuery query{from, to};
    try {
        switch (load) {
        case AnalyticsTab::Fuel: message.result = get_fuel_analytics(client, query); break;
        case AnalyticsTab::Delays: message.result = get_delay_analytics(client, query); break;
        case AnalyticsTab::Routes: message.result = get_route_analytics(client, query); break;
        }
    } catch (...) {
        message.result = std::current_exception();
    }
    sender.send(std::move(message));
}

void spawn_analytics_loads(const std::shared_ptr<const HubClient>& client,
                           const std::shared_ptr<AnalyticsChannel>& sender, const std::string& from,
                           const std::string& to, std::uint64_t generation, const ErrorSink& sink) {
    // One shared copy of both times serves the three jobs, so the caller's strings need not
    // outlive this call.
    const auto window = std::make_shared<const std::pair<std::string, std::string>>(from, to);
    static constexpr std::array<std::pair<AnalyticsTab, const char*>, 3> kLoads{{
        {AnalyticsTab::Fuel, "analytics-fuel"},
        {AnalyticsTab::Delays, "analytics-delays"},
        {AnalyticsTab::Routes, "analytics-routes"},
    }};
    for (const auto& [load, name] : kLoads) {
        spawn_job(name, [client, sender, window, load = load, generation] {
            run_analytics_load(*client, *sender, load, window->first, window->second, generation);
        }, sink);
    }
}

}  // namespace kelvra

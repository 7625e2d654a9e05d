/*
 * Loads a flight's readiness and then its newest package, in two requests, with a missing package
 * as an empty value.
 */
#include "views/flight_readiness.hpp"

#include <exception>

#include "client/endpoints/eff_endpoints.hpp"
#include "core/error_chain.hpp"
#include "core/error_links.hpp"

namespace kelvra {

std::optional<EffPackageSummary> latest_package_or_none(const HubClient& client, const Uuid& flight) {
    try {
        return get_latest_package(client, flight);
    } catch (...) {
        const auto api = find_error_link<ApiError>(std::current_exception());
        if (api && api->status() == 404) return std::nullopt;
        // Rethrows the original exception, so any failure other than a 404 reaches the caller with
        // its type and links intact.
        throw;
    }
}

FlightReadiness load_flight_readiness(const HubClient& client, const Uuid& flight) {
    FlightReadiness readiness;
    readiness.report = get_readiness(client, flight);
    readiness.latest = latest_package_or_none(client, flight);
    return readiness;
}

}  // namespace kelvra

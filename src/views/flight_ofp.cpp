/*
 * Reads a flight's plan with one request, chosen by whether the resolution carries a hub id.
 */
#include "views/flight_ofp.hpp"

#include "client/endpoints/document_endpoints.hpp"

namespace kelvra {

OperationalFlightPlan load_flight_ofp(const HubClient& client, const FlightResolution& flight) {
    if (flight.hub_id) return get_ofp(client, *flight.hub_id);
    // Needs a resolution made from a HALVO number: number_asked is null for a UUID, but
    // resolve_flight gives every UUID a hub id.
    return get_source_ofp(client, *flight.number_asked());
}

}  // namespace kelvra

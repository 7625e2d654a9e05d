#pragma once
// A flight's operational flight plan: the hub's for a flight it holds, else HALVO's for a
// number the hub does not hold.
#include "client/hub_client.hpp"
#include "models/flight/ofp.hpp"
#include "views/flight_resolution.hpp"

namespace kelvra {

// A plan read from HALVO has no flight_id. The caller words the fall-back, and does so
// before calling when its note must come out even if the read fails.
OperationalFlightPlan load_flight_ofp(const HubClient& client, const FlightResolution& flight);

}  // namespace kelvra

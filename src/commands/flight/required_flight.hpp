#pragma once
// The hub's flight id for the flight a one-flight command names.
#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "core/io.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// require_flight_id with its note on a replaced plan written to standard error.
Uuid required_flight_id(const HubClient& client, const FlightRef& ref, Io& io);

}  // namespace kelvra

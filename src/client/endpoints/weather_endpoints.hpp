#pragma once
// A flight's weather, and asking the hub to have its plan recomputed.
#include "client/hub_client.hpp"
#include "models/flight/source_flights.hpp"
#include "models/flight/weather.hpp"
#include "values/uuid.hpp"

namespace kelvra {

FlightWeatherReport get_flight_weather(const HubClient& client, const Uuid& flight_id);

// A POST without a body; the outcome tells whether the plan was recalculated.
RefreshOutcome refresh_flight(const HubClient& client, const Uuid& flight_id);

}  // namespace kelvra

#pragma once
// The flights HALVO holds as the hub knows them: the search by airline flight number and the
// look-up of one HALVO number (src/views resolves a flight reference through it).
#include <optional>
#include <string_view>

#include "client/hub_client.hpp"
#include "models/flight/source_flights.hpp"

namespace kelvra {

// The flights halvo holds under an airline flight number (the text is sent as given).
FlightSearchResult search_source_flights(const HubClient& client, std::string_view flight_number);

// The hub's flight for one halvo number; none when the hub answers 404 with a body. A 404
// with a blank body is the hub-too-old error, as for every endpoint.
std::optional<SourceFlight> get_source_flight(const HubClient& client, std::string_view number);

}  // namespace kelvra

#pragma once
// What the hub knows about one airport.
#include <string_view>

#include "client/hub_client.hpp"
#include "models/flight/airport.hpp"

namespace kelvra {

// The code goes into the path as typed (not trimmed, not case-changed), escaped so that it
// stays one path segment. An unknown airport is the hub's ApiError 404.
AirportResponse get_airport(const HubClient& client, std::string_view icao);

}  // namespace kelvra

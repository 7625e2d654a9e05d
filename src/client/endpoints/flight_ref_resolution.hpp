#pragma once
// From a flight as the user names it to the hub's flight id: the halvo look-up and search,
// and the resolution every single-flight command runs first.
#include <iosfwd>
#include <optional>
#include <string_view>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "core/note_sink.hpp"
#include "models/flight/source_flights.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The flights halvo holds under an airline flight number (the text is sent as given).
FlightSearchResult search_source_flights(const HubClient& client, std::string_view flight_number);

// The hub's flight for one halvo number; none when the hub answers 404 with a body. A 404
// with a blank body is the hub-too-old error, as for every endpoint.
std::optional<SourceFlight> get_source_flight(const HubClient& client, std::string_view number);

// The hub flight id: a UUID as it is (no request), a halvo number through the look-up;
// none when the hub does not hold the number. A replaced plan is noted on `notes`.
std::optional<Uuid> resolve_flight_ref(const HubClient& client, const FlightRef& ref, const NoteSink& notes);
std::optional<Uuid> resolve_flight_ref(const HubClient& client, const FlightRef& ref, std::ostream& notes);

// As resolve_flight_ref, with a flight the hub does not hold turned into a NotFound
// failure that points to `kelvra flight`.
Uuid require_flight_id(const HubClient& client, const FlightRef& ref, const NoteSink& notes);
Uuid require_flight_id(const HubClient& client, const FlightRef& ref, std::ostream& notes);

}  // namespace kelvra

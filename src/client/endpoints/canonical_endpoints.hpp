#pragma once
// A canonical flight's current phase, its briefing NOTAMs and its route, each by the hub's
// flight id as the caller gives it (the `canonical` commands pass the typed text). The id
// is escaped so that it stays one path segment; the hub judges it.
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_list.hpp"
#include "models/flight/notams.hpp"

namespace kelvra {

FlightPhaseResponse get_flight_phase(const HubClient& client, std::string_view id);

// The NOTAMs linked to the flight's pre-flight briefing, in the hub's order.
std::vector<NotamBriefingRow> list_briefing_notams(const HubClient& client, std::string_view id);

// The route points of the flight's cached OFP; none while no OFP is cached.
RouteResponse get_flight_route(const HubClient& client, std::string_view id);

}  // namespace kelvra

/*
 * Lookup functions that take a HubClient and return decoded models, plus the query type for the
 * flight list.
 */
#pragma once
// Stand-in for the flight endpoints until they are part of the build.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "models/flight/flight_list_response.hpp"
#include "models/flight/ofp.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct FlightListQuery {
    // An empty member means the caller set no such filter.
    std::optional<std::string> from, to, dep, dest, phase, flight_number;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

FlightListResponse list_flights(const HubClient& client, const FlightListQuery& query);
// Returns no value when the hub does not know the HALVO number; remarks for the user are written
// to `notes`.
std::optional<Uuid> resolve_flight_ref(const HubClient& client, const FlightRef& ref, std::ostream& notes);
OperationalFlightPlan get_ofp(const HubClient& client, const Uuid& flight_id);
OperationalFlightPlan get_source_ofp(const HubClient& client, std::string_view halvo_number);

}  // namespace kelvra

#pragma once
// A flight's documents: loadsheet, ICAO ATC plan and the operational flight plan, the
// last also straight from halvo for a number the hub does not hold.
#include <optional>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// `mass_unit` ("kg", "t", "lb") is sent as given, and only when given.
WeightAndBalance get_weight_and_balance(const HubClient& client, const Uuid& flight_id,
                                        const std::optional<std::string>& mass_unit);

AtcFlightPlan get_atc_plan(const HubClient& client, const Uuid& flight_id);

OperationalFlightPlan get_ofp(const HubClient& client, const Uuid& flight_id);

// The plan halvo holds under the number, read through the hub; it carries no hub id.
OperationalFlightPlan get_source_ofp(const HubClient& client, std::string_view halvo_number);

}  // namespace kelvra

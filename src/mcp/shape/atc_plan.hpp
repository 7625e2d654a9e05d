#pragma once
// The result of the atc_plan tool: items 7 to 19 of the ICAO flight plan as filed, the slot
// and, when asked for, the filed message.
#include <nlohmann/json_fwd.hpp>

#include "models/flight/atc_plan.hpp"
#include "values/uuid.hpp"

namespace kelvra::mcp {

// `flight_id` is the resolved flight; `message` is given only with `include_message`.
nlohmann::json shape_atc_plan(const AtcFlightPlan& plan, const Uuid& flight_id, bool include_message);

}  // namespace kelvra::mcp

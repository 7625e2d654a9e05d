#pragma once
// The result of the weight_and_balance tool: the loadsheet's twelve members.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "models/flight/weight_and_balance.hpp"
#include "values/uuid.hpp"

namespace kelvra::mcp {

// `flight_id` is the resolved flight; `asked_unit` ("kg", "t" or "lb") names the masses when
// the loadsheet itself names no unit. Figures are passed on as the hub gave them.
nlohmann::json shape_weight_and_balance(const WeightAndBalance& sheet, const Uuid& flight_id,
                                        std::string_view asked_unit);

}  // namespace kelvra::mcp

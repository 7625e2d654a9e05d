#pragma once
// The result of the get_flight tool: one canonical flight with its newest plan status changes.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

#include "models/flight/canonical_flight.hpp"

namespace kelvra::mcp {

// `status_changes` absent (the hub could not give them) gives "status_history": null;
// the changes are listed in the order given, neither sorted nor capped.
nlohmann::json shape_get_flight(const CanonicalFlightDetail& flight,
                                const std::optional<std::vector<PlanStatusChange>>& status_changes);

}  // namespace kelvra::mcp

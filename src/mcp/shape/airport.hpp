#pragma once
// The result of the airport tool: the airports the hub knows, in the order asked, and the
// codes it does not know.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "models/flight/airport.hpp"

namespace kelvra::mcp {

// The eight members of one airport; absent ones and positions that are not finite are null.
nlohmann::json airport_object(const AirportResponse& airport);

// {"airports": [airport_object...], "not_found": [codes]}, both in the order given.
nlohmann::json shape_airports(const std::vector<AirportResponse>& airports, const std::vector<std::string>& not_found);

}  // namespace kelvra::mcp

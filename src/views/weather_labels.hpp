#pragma once
// Texts about a flight's weather that every face shows alike. Pure.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "models/flight/weather.hpp"

namespace kelvra {

// "Departure", "Alternate 1", "ETOPS suitable", ...; a role code it does not know (exact,
// case-sensitive) with each "_" as a space: "takeoff_alternate" gives "takeoff alternate".
std::string airport_role_label(std::string_view role);

// A JSON array of objects with `fir` and `message`, in list order.
nlohmann::json sigmets_to_json_value(const std::vector<Sigmet>& sigmets);

}  // namespace kelvra

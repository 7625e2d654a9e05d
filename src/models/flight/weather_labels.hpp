#pragma once
// Texts about a flight's weather that every face shows alike. Pure.
#include <string>
#include <string_view>

namespace kelvra {

// "Departure", "Alternate 1", "ETOPS suitable", ...; a role code it does not know (exact,
// case-sensitive) with each "_" as a space: "takeoff_alternate" gives "takeoff alternate".
std::string airport_role_label(std::string_view role);

}  // namespace kelvra

#pragma once
// Public host names of the hub service, for the hint shown when a profile still points
// at the former one.
#include <string_view>

namespace kelvra {

inline constexpr std::string_view kFormerHubHost = "api.halvo-efb.aero";
inline constexpr std::string_view kCurrentHubHost = "hub.kelvra.aero";

}  // namespace kelvra

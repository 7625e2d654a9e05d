#pragma once
// `flights --from --to`: the hub's flights of a departure window as a table, or as JSON.
#include <string_view>

#include "client/hub_client.hpp"

namespace kelvra {

// Pages through the hub's list (200 a page, at most ten pages), then prints once.
void show_flights(const HubClient& client, bool json, std::string_view from, std::string_view to);

}  // namespace kelvra

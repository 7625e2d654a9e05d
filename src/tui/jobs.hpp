#pragma once
// The board's background jobs: each makes its hub calls off the main thread and sends
// exactly one message on the UI queue. Starters read the state; spawners take copies.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tui/state.hpp"

namespace kelvra {

class HubClient;

// "tui-flights": the window's flights, as FlightsLoaded answering `request`.
void spawn_flights_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, std::string from,
                       std::string to, RequestNo request);
// "tui-header-info": the tenant and the count of open exceptions, as HeaderInfoLoaded.
void spawn_header_info_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, RequestNo request);

// The flight list loading (its rows dropped) and "tui-flights" asked for the window.
void load_window_list(AppState& state);

// "tui-flights-refresh", unless search hits are shown, a refresh runs or no list is loaded.
void refresh_flights(AppState& state);
// The header job with the state's client and sender.
void start_header_info(AppState& state);

}  // namespace kelvra

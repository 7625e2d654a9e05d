#pragma once
// The search prompt's hub search: the board shows its hits in place of the window's flights.
#include <cstdint>
#include <memory>
#include <string>

#include "tui/state.hpp"

namespace kelvra {

class HubClient;

// "tui-search": the hub's search for `text` as a flight number, sent as FlightsLoaded
// answering the flight list's `request`.
void spawn_search_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, std::string text,
                      RequestNo request);

// Empties the board, widens the filter so every hit shows, and starts the search. An empty
// text does nothing.
void submit_search(AppState& state, std::string text);

// Ends search mode, when on, and brings back the horizon and attention filter of before the
// search. The hits stay shown until the window's list replaces them.
void leave_search_mode(AppState& state);

}  // namespace kelvra

#pragma once
// What the exception board's panes need from the hub, and the jobs that fetch it.
#include <memory>
#include <optional>
#include <string>

#include "tui/state.hpp"

namespace kelvra {

// "tui-exception-flights": the flights of the board's window, open only unless all are shown.
void load_exception_flights(AppState& state);
// "tui-exception-detail": the selected flight's exceptions, unless they are already
// loading or loaded.
void load_exception_detail(AppState& state);
// "tui-exception-history": the evidence of the exception under the cursor while the history
// is shown; true when a job was started. A failed history is not asked again for the same
// exception.
bool load_exception_history(AppState& state);
// The exception flag of the debounced stream refresh: the list again, only while the board
// is open.
void refresh_exceptions_after_events(AppState& state);

// "tui-ack-flight": acknowledges every open exception of one flight.
void spawn_ack_flight_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, Uuid flight,
                          std::optional<std::string> acknowledged_by);

// The evidence pages asked per history: 500 links each.
inline constexpr int kHistoryPages = 4;

}  // namespace kelvra

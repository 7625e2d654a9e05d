#pragma once
// What the board does with stream news: the header's live flag, and one batch of reloads
// two seconds after the first event of a burst.
#include <vector>

#include "tui/events_reader.hpp"
#include "tui/state.hpp"

namespace kelvra {

// Connected and Lost set `stream.live`; an event of a known prefix sets the pending flags and
// arms the refresh deadline unless one is armed; an event that could not be read is told on
// the status line.
void apply_stream_news(AppState& state, StreamNews news, MonoTime now);

// When the deadline has passed: takes the pending reloads, clears the deadline and starts
// them. Returns whether it fired.
bool run_debounced_refresh(AppState& state, MonoTime now);

// Starts the watcher of this run and keeps its link in the state; when its thread cannot be
// made, the board hears that the stream is lost.
void start_stream_watcher(AppState& state);

// After the state took a new client and UI queue: the watcher follows with them and the
// stream of the previous tenant is forgotten.
void switch_stream_tenant(AppState& state);

// The reloads a batch of EFF events asks for (the readiness list, and the EFF tab when it
// shows one of `flights`) and one of exception events (the board's flights while it is open);
// also the periodic EFF readiness reload.
void refresh_eff_after_events(AppState& state, const std::vector<Uuid>& flights);
void refresh_exceptions_after_events(AppState& state);
void refresh_eff_on_timer(AppState& state);
// The EFF readiness of a flight whose OFP the hub has just refreshed.
void refresh_eff_after_ofp_refresh(AppState& state, const FlightTarget& target);

}  // namespace kelvra

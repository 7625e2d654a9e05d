#pragma once
// The selected flight and its detail slots: what a change of selection clears, when the
// loads start, and the unseen mark the selection clears.
#include "tui/state.hpp"

namespace kelvra {

// After every list move: slots cleared, loads armed 150 ms from now.
void select_board_row(AppState& state);
// The selected flight's loads, unless its detail is already the one shown.
void load_selected_tabs(AppState& state);
// Every slot empty, awaiting nothing; the detail panel's per-flight options reset.
void clear_detail_slots(AppState& state);
// The list loading with no rows and no detail, the selection back on the first row.
void empty_board_for_load(AppState& state);
// The slot drops its value and waits for `awaited`; the number of its new request.
template <class T>
RequestNo mark_slot_loading(Slot<T>& slot, std::optional<FlightTarget> awaited) {
    slot.state = SlotState::Loading;
    slot.value.reset();
    slot.error.clear();
    slot.awaited = std::move(awaited);
    ++slot.generation;
    return slot.requests.ask();
}
// The OFP's mass unit when it is exactly "kg" or "lb".
std::optional<std::string> wb_mass_unit(const AppState& state);
// The load a tab starts when it is entered, unless its slot is loading or loaded.
void load_tab_on_entry(AppState& state);
// What the open tab and the flight card failed to load for the flight shown, asked again.
void retry_failed_loads(AppState& state);
// The selected flight's unseen mark removed and kept as `last_seen`.
void mark_selected_seen(AppState& state);

}  // namespace kelvra

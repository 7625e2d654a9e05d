#pragma once
// The results of the EVT, NOTE and WX jobs, of saving a note and of an OFP refresh, applied
// to the state; and the detail actions that start them.
#include "tui/keys.hpp"
#include "tui/messages.hpp"

namespace kelvra {

void apply_note_saved(AppState& state, const FlightTarget& target, Outcome<FlightNoteRow>& result);
void apply_ofp_refreshed(AppState& state, const FlightTarget& target, Outcome<RefreshOutcome>& result);

// Before an OFP for the detail flight is stored: when a refresh awaits it, the popup of what
// changed (or why the reload failed) and the refresh's end.
void finish_ofp_refresh(AppState& state, const Outcome<OperationalFlightPlan>& result);

// The SIGMETs of the loaded weather report's first 20 FIRs, or the slot failed with why not.
void load_sigmets(AppState& state);

// O: asks the hub to read the selected flight's plan again from its source.
void refresh_ofp(AppState& state);
// M on the RTE tab: the web application's route map of the selected flight.
void open_route_map(AppState& state);

Popup info_popup(std::string title, std::string text);
Popup error_popup(std::string title, std::string text);

}  // namespace kelvra

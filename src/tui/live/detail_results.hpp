#pragma once
// The results of the EVT, NOTE and WX jobs, of saving a note and of an OFP refresh, applied
// to the state; and the detail actions that start them.
#include "tui/keys.hpp"
#include "tui/messages.hpp"

namespace kelvra {

void apply_live_result(AppState& state, StatusChangesLoaded& message);
void apply_live_result(AppState& state, WeatherLoaded& message);
void apply_live_result(AppState& state, SigmetsLoaded& message);
void apply_live_result(AppState& state, NoteSaved& message);
void apply_live_result(AppState& state, OfpRefreshed& message);

// Before an OFP for the detail flight is stored: when a refresh awaits it, the popup of what
// changed (or why the reload failed) and the refresh's end.
void finish_ofp_refresh(AppState& state, const Outcome<OperationalFlightPlan>& result);

// The SIGMETs of the loaded weather report's first 20 FIRs, or the slot failed with why not.
void load_sigmets(AppState& state);

// The note prompt, the SIGMET toggle, the OFP refresh and the route map; false for any
// other action.
bool apply_live_action(AppState& state, const Action& action);

Popup info_popup(std::string title, std::string text);
Popup error_popup(std::string title, std::string text);

}  // namespace kelvra

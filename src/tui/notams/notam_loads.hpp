#pragma once
// The NTM tab's loads: the flight's NOTAMs by phase, or the live NOTAMs of its airports or
// FIRs (or of the codes the user typed); the tab's actions; and the results' arms.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "tui/outcome.hpp"
#include "tui/state.hpp"

namespace kelvra {

class HubClient;

// Loads the NTM tab's current source for the selected flight; `update` asks the hub to
// fetch the live NOTAMs again (maximum age 0).
void load_notams(AppState& state, bool update);

// "tui-notams-flight", "tui-notams-airport" and "tui-notams-fir".
void spawn_flight_notams_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                             FlightTarget target, bool briefed);
void spawn_notams_airport_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                              std::vector<std::string> codes, bool update, FlightTarget target);
void spawn_notams_fir_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                          std::vector<std::string> codes, std::int32_t upper_level, bool update, FlightTarget target);

// The NTM tab's keys: source, update, filters, plan choice and the codes prompt.
void cycle_notam_source(AppState& state);
void update_notams(AppState& state);
void toggle_briefing_plan(AppState& state);
void open_codes_prompt(AppState& state);
void codes_input(AppState& state, char32_t ch);
void codes_backspace(AppState& state);
void codes_submit(AppState& state);

// A hub too old for the by-phase view moves the tab to the airport view once per tenant.
void apply_flight_notams(AppState& state, const FlightTarget& target, Outcome<FlightNotams>& result);

}  // namespace kelvra

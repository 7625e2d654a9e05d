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

// "tui-flights": the window's flights, as FlightsLoaded.
void spawn_flights_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, std::string from,
                       std::string to);
// "tui-header-info": the tenant and the count of open exceptions, as HeaderInfoLoaded.
void spawn_header_info_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender);

// "tui-ofp": the plan from the hub, or from the source for a halvo number, as OfpLoaded.
void spawn_ofp_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target);
// "tui-atc": the flight's ATC plan, as AtcPlanLoaded.
void spawn_atc_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target);
// "tui-wb": weight and balance, in `mass_unit` when given, as WeightBalanceLoaded.
void spawn_wb_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                  std::optional<std::string> mass_unit);
// "tui-notes": the flight's notes, as NotesLoaded.
void spawn_notes_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target);
// "tui-events": up to 100 plan status changes, as StatusChangesLoaded.
void spawn_events_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target);
// "tui-wx": the flight's weather report, as WeatherLoaded.
void spawn_weather_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target);
// "tui-sigmets": the SIGMETs of `firs`, as SigmetsLoaded for `target`.
void spawn_sigmets_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                       std::vector<std::string> firs);
// "tui-add-note": stores a note, as NoteSaved.
void spawn_add_note_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                        std::string body, std::optional<std::string> author);
// "tui-refresh": asks the hub to read the plan again from its source, as OfpRefreshed.
void spawn_refresh_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target);

// "tui-flights-refresh", unless search hits are shown, a refresh runs or no list is loaded.
void refresh_flights(AppState& state);
// The header job with the state's client and sender.
void start_header_info(AppState& state);

}  // namespace kelvra

// The EFF reloads that stream events and the EFF timer ask for. They start nothing until
// the EFF readiness list has its loaders; the exception board's lives with its loaders.
#include "tui/live/stream_refresh.hpp"

namespace kelvra {

void refresh_eff_after_events(AppState&, const std::vector<Uuid>&) {}

void refresh_eff_on_timer(AppState&) {}

void refresh_eff_after_ofp_refresh(AppState&, const FlightTarget&) {}

}  // namespace kelvra

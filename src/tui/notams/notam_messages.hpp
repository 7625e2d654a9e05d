#pragma once
// The results of the NTM tab's jobs: live NOTAMs of places, and the flight's by phase.
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "tui/outcome.hpp"
#include "tui/state.hpp"

namespace kelvra {

struct AreaNotamsLoaded {
    FlightTarget target;
    Outcome<Notams> result;
};
struct FlightNotamsLoaded {
    FlightTarget target;
    Outcome<FlightNotams> result;
};

}  // namespace kelvra

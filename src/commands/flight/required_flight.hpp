#pragma once
// A one-flight command's flight: the resolution worded as the commands word it.
#include <iosfwd>
#include <string>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "core/io.hpp"
#include "core/note_sink.hpp"
#include "values/uuid.hpp"
#include "views/flight_resolution.hpp"

namespace kelvra {

// "HALVO flight {asked} was replaced by a recalculation; showing HALVO flight {current}
// (the current plan).\n", terminal-safe; empty unless the plan was replaced.
std::string replaced_plan_note(const FlightResolution& flight);

// The hub flight id, the note of a replaced plan handed to `notes`; a flight the hub does
// not hold is a NotFound failure that points to `kelvra flight`.
Uuid require_flight_id(const HubClient& client, const FlightRef& ref, const NoteSink& notes);
Uuid require_flight_id(const HubClient& client, const FlightRef& ref, std::ostream& notes);
// As require_flight_id with the note written to standard error.
Uuid required_flight_id(const HubClient& client, const FlightRef& ref, Io& io);

}  // namespace kelvra

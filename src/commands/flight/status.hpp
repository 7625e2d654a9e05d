#pragma once
// `status ID`: a flight's plan status and its history.
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"
#include "models/flight/canonical_flight.hpp"

namespace kelvra {

struct StatusOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

// The card, then the changes that could be read (or the line saying there are none).
std::string status_text(const CanonicalFlightDetail& flight, const StatusChangeList& list);
// One object assembled here, so every member is sorted by name.
std::string status_json(const CanonicalFlightDetail& flight, const std::vector<PlanStatusChange>& changes);

cli::CommandSpec status_command();
void run_status(const StatusOptions& options, Io& io, const Session& session);

}  // namespace kelvra

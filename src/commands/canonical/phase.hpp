#pragma once
// `canonical phase ID`: poll the current phase of a canonical flight.
#include <string>

#include "commands/command.hpp"
#include "models/flight/canonical_flight.hpp"

namespace kelvra {

struct CanonicalPhaseOptions {
    std::string id;
};

std::string canonical_phase_text(const FlightPhaseResponse& phase);

cli::CommandSpec canonical_phase_command();
void run_canonical_phase(const CanonicalPhaseOptions& options, Io& io, const Session& session);

}  // namespace kelvra
